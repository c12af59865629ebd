#pragma once

#include "app/GameComponents.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "run/GameController.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"
#include "world/LevelController.h"
#include "world/LevelSet.h"

#include <gtest/gtest.h>

// Shared by the level tests: the home scene with its run controller and a new player's record, from which a level is
// loaded the way the menus load one.
struct LevelScene : ::testing::Test {
    LevelScene()
    {
        RegisterGameComponents(engine->components());
        DataManager::instance().saveState.CreateNewDefaultDataStore();
        engine->scenes().LoadScene("ZezirIdizadAdozOvav");
        engine.Step(2);
        gc = engine->world().FindObjectOfType<GameController>();
        // A new player goes straight into the first tutorial level; it is under way before
        // another level can be chosen.
        for (int i = 0; i < 240 && !gc->Playing; ++i)
            engine.Step();
        completed = gc->LevelCompleted.Subscribe([this](bool) { ++victories; });
        failed = gc->LevelFailed.Subscribe([this] { ++failures; });
        started = gc->GameStarted.Subscribe([this] { ++starts; });
    }

    void Load(int level, LevelSetIdentifier set = LevelSetIdentifier::Classic)
    {
        // Through the front end, as a tap on a level button does: the menus make way for the run.
        SceneController* front = SceneController::instance();
        ASSERT_NE(front, nullptr);
        // The run before it may still count as playing while the level loads: the level is under
        // way once its own run has started, with its character.
        const int startsBefore = starts;
        front->OnLevelButtonClicked(*LevelSet::GetLevelSet(set), level);
        for (int i = 0;
             i < 240 && !(starts > startsBefore && gc->currentLevel == level && gc->CurrentLevelController() &&
                          gc->CurrentLevelController()->gameObject().scene() == engine->scenes().activeScene());
             ++i)
            engine.Step();
        ASSERT_TRUE(gc->Playing);
        this->level = gc->CurrentLevelController();
        ASSERT_NE(this->level, nullptr);
    }

    // A press, a drag of `pixels` and a release, one frame each.
    void Swipe(engine::Vector2 pixels)
    {
        const engine::Vector2 from = engine->input().screenSize() * 0.5f;
        engine->input().InjectPointer(engine::Input::PointerPhase::Down, from);
        engine.Step();
        engine->input().InjectPointer(engine::Input::PointerPhase::Move, from + pixels);
        engine.Step();
        engine->input().InjectPointer(engine::Input::PointerPhase::Up, from + pixels);
        engine.Step();
    }

    SaveState& record() { return DataManager::instance().saveState; }

    testing_support::TestEngine engine;
    GameController* gc = nullptr;
    LevelController* level = nullptr;
    int victories = 0;
    int failures = 0;
    engine::Event<bool>::Subscription completed;
    engine::Event<>::Subscription failed;
    int starts = 0;
    engine::Event<>::Subscription started;
};
