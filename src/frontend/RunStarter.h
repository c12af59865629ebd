#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "frontend/FrontEndScreen.h"

#include <optional>

class GameController;

// Until the menus exist: a tap on the title starts an endless run, and after a death the next tap
// returns to the title scene and starts another. With playOnStart the first run starts at once
// (--mode endless).
class RunStarter : public engine::ComponentOf<RunStarter> {
public:
    static constexpr const char* TITLE_SCENE = "Endless";

    engine::Handle<GameController> gameController;
    bool playOnStart = false;

    void DescribeFields(engine::Fields& f) override;
    // When it wakes: takes up a start-up request for a run without a tap.
    void Awake() override;
    // Each frame: counts the time played and watches for the tap (or the start-up request) that
    // begins the next run.
    void Update() override;

private:
    bool WantsRun() const;
    void ReportScreen(const GameController& gc);
    // Loads the title scene afresh, puts a new player at its spawn point and plays.
    engine::Task ReturnToTitleAndPlay(GameController& gc);

    bool started_ = false;
    bool returning_ = false;
    std::optional<FrontEndScreen> reported_;
};
