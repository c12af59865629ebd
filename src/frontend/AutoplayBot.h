#pragma once

#include "frontend/BotRunLog.h"
#include "platform/Math.h"
#include "platform/Subsystem.h"

#include <optional>

namespace engine {
class Engine;
}
class GameController;
class PlayerController;

// A bot that plays the way a person does: through the pointer. It taps to start a run; on a
// surface it looks for walls and blocks above it that are free of spikes, works out the launch
// that reaches one, and presses, drags and releases; in the air it spends its second jump when
// it is falling toward the spikes below the view.
class AutoplayBot final : public engine::Subsystem {
public:
    explicit AutoplayBot(engine::Engine& engine) : engine_(engine) {}
    void OnPhase(engine::FramePhase phase) override;

    // The launch velocity that carries the player from `from` to `to` under `gravity` at `speed`,
    // on the flatter arc; none when the point is out of reach.
    static std::optional<engine::Vector2> BallisticVelocity(engine::Vector2 from, engine::Vector2 to, float speed,
                                                            float gravity);

private:
    enum class Step { Idle, Pressed, Dragged };
    void Think(GameController& gc, PlayerController& player);
    std::optional<engine::Vector2> ChooseLaunch(PlayerController& player, bool inAir);
    engine::Vector2 WorldToScreen(engine::Vector2 world) const;
    void Press(engine::Vector2 dragWorld);

    engine::Engine& engine_;
    Step step_ = Step::Idle;
    engine::Vector2 pressAt_{};
    engine::Vector2 releaseAt_{};
    int wait_ = 0;
    int tapCooldown_ = 0;
    BotRunLog runLog_{engine_};
};
