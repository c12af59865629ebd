#pragma once

#include "platform/Event.h"
#include "platform/Subsystem.h"
#include "platform/Task.h"
#include "save/ReleaseDate.h"
#include "save/SaveState.h"

namespace engine {
class Engine;
}

// Owns the player's SaveState and brings the record in at start-up. One per engine, made on
// first use; it lives as long as the engine, across every scene load.
class DataManager : public engine::Subsystem {
public:
    static constexpr ReleaseDate UPDATE_RELEASE_DATE = ReleaseDate::APRIL_2018_MISSIONS;

    explicit DataManager(engine::Engine& engine);

    // The current engine's data manager.
    static DataManager& instance();

    // The start-up task: loads the local record (or makes a new one), then applies the
    // data-update steps it has not had yet. Ends at once when it has run before.
    engine::Task Init();
    bool IsInited() const { return isInited_; }

    // Called when the program quits (window closed, a signal, the end of --frames): writes the
    // record to the local file before the process goes, so the last minutes of play are kept.
    void SaveBeforeQuit();

    SaveState saveState;

private:
    bool isInited_ = false;
    bool initRunning_ = false;
    engine::Event<>::Subscription quitSubscription_;
};
