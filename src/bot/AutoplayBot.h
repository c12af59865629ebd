#pragma once

#include "bot/BotRunLog.h"
#include "bot/BotSkill.h"
#include "bot/LaunchPlanner.h"
#include "platform/Math.h"
#include "platform/Subsystem.h"

#include <chrono>
#include <optional>
#include <random>

namespace engine {
class Engine;
}
class GameController;
class PlayerController;

// A bot that plays the way a person does: through the pointer. It taps to start a run; on a
// surface it waits a moment, over which the launch planner searches for the launch that lands
// highest in the safe part of the view, then presses, drags and releases to make it; in the air
// it follows its own arc and spends the next jump when the arc leads into a hazard or the rising
// spikes.
class AutoplayBot final : public engine::Subsystem {
public:
    // With no launch worth making, the next search takes this many frames.
    static constexpr int FRAMES_BETWEEN_TRIES = 4;
    // Moving hazards this near are foreseen.
    static constexpr float FORESIGHT_RANGE = 12.0f;
    // An aim in the air held this long, for a level that asks for patient aiming.
    static constexpr int FRAMES_TO_HOLD_AIM = 16;

    explicit AutoplayBot(engine::Engine& engine);
    // Plays at this skill from now on (the default skill until told otherwise).
    void SetSkill(const BotSkill& skill) { skill_ = skill; }
    const BotSkill& skill() const { return skill_; }
    // Before the frame's input is applied: advances the gesture under way or decides the next one.
    void OnPhase(engine::FramePhase phase) override;

    // Time spent deciding launches so far, all told and the longest in one frame: the bot's own
    // cost, apart from the game's frame.
    std::chrono::steady_clock::duration thinkingTime() const { return thinkingTime_; }
    std::chrono::steady_clock::duration longestThought() const { return longestThought_; }

private:
    enum class Gesture { None, Pressed, Dragged };
    void AdvanceGesture();
    void TapToStart();
    void Think(GameController& gc, PlayerController& player);
    void ThinkOnSurface(const LaunchSituation& s);
    // The frames spent aiming carry the launch planner's search, `framesLeft` before the launch.
    void SearchAhead(const LaunchSituation& s, int framesLeft);
    void ThinkInTheAir(GameController& gc, PlayerController& player, float ahead);
    // The search for a launch in the air, over two frames: none in the first.
    std::optional<LaunchPlan> SearchInTheAir(const LaunchSituation& next, const LaunchSituation& now);
    LaunchSituation Observe(GameController& gc, PlayerController& player, float ahead) const;
    // The bullets in flight and the eyes of the living ranged enemies.
    void ObserveShooting(LaunchSituation& s) const;
    void Launch(engine::Vector2 drag, int holdFrames = 0);
    // A level's goal while it is open: what the planner aims for in level mode.
    std::optional<engine::Vector2> OpenGoal(GameController& gc) const;
    // Whether the level wants a long aim in the air before it lets the character through.
    bool WantsPatientAim() const;
    // In level mode: the goal reached, the bot has nothing left to play and ends the session.
    bool LevelDone(GameController& gc);
    // The drag a hand makes when it means `drag`: the skill's aim error, drawn from the bot's own
    // generator so that the game's draws stay the same.
    engine::Vector2 AsAimed(engine::Vector2 drag);
    float PixelsPerUnit() const;

    engine::Engine& engine_;
    LaunchPlanner planner_;
    BotRunLog runLog_;
    Gesture gesture_ = Gesture::None;
    engine::Vector2 pressAt_{};
    engine::Vector2 releaseAt_{};
    int framesOnSurface_ = 0;
    bool searchInTheAir_ = false; // the planner's search under way was begun in the air
    int retryAt_ = 0;             // the frame on this surface to decide again at, when a decision made no launch
    std::chrono::steady_clock::duration thinkingTime_{};
    std::chrono::steady_clock::duration longestThought_{};
    bool watchedHere_ = false; // a ranged enemy saw the character land where it clings
    int framesToWait_ = 0;
    int holdFrames_ = 0; // frames left to hold the drag before the release
    int tapCooldown_ = 0;
    BotSkill skill_ = BotSkill::Default();
    int framesSeeingDanger_ = 0; // in the air, how long the arc flown has led somewhere bad
    std::mt19937 aimNoise_;
};
