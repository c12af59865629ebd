#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string>

// One per level scene: shows the level's instruction card and its number, and declares the level
// complete, once, as soon as its goal is gone (the character touching it removes it).
class LevelController : public engine::ComponentOf<LevelController> {
public:
    static constexpr const char* LEVEL_NUMBER_TEMPLATE = "UI/LevelNumberWorldCanvas";

    engine::Event<> LevelCompleted;

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> finishTarget;
    // The card template; empty when the level has none.
    std::string instructionCard;
    void DescribeFields(engine::Fields& f) override;

    // ---- state ---------------------------------------------------------------------------------
    bool levelFinished = false;
    bool isInited = false;
    engine::Handle<engine::GameObject> levelCanvas; // the card while it is shown
    bool IsShowingInstructions() const { return isShowingInstructions_; }

    // Called by the run controller once the level scene is loaded: shows the card (its text is
    // "level_" + n + "_description_text") and the number, and starts watching the goal.
    void Init(int levelNum);
    // The character's first release while the card shows: the card goes, the release launches nothing.
    void DismissCanvas();
    void LevelComplete();

    // After Init, every frame: the goal gone means the level is complete.
    void Update() override;

private:
    std::string Where() const;
    bool isShowingInstructions_ = false;
    bool hasGoal_ = false;
};
