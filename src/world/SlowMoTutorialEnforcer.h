#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

class GameController;
namespace engine {
class Collider2D;
}

// The slow-motion tutorial's checkpoint below the goal: the goal opens only to a player who has
// aimed in the air long enough, in all and at a stretch; anyone else fails the level here.
class SlowMoTutorialEnforcer : public engine::ComponentOf<SlowMoTutorialEnforcer> {
public:
    static constexpr float REQUIRED_SLOWMO_TIME_TOTAL = 0.4f;
    static constexpr float REQUIRED_SLOWMO_TIME_CONTIGUOUS = 0.2f;

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<engine::Collider2D> goalTrigger;
    void DescribeFields(engine::Fields& f) override;

    // ---- state ---------------------------------------------------------------------------------
    engine::Handle<GameController> gameController;
    float slowMoTimeTotal = 0.0f;
    float slowMoTimeContiguous = 0.0f;
    bool reachedRequiredSlowMoTimeTotal = false;
    bool reachedRequiredSlowMoTimeContiguous = false;

    // First frame: a player who finished the tutorial before is not checked again.
    void Start() override;
    // Every frame: times the character's aiming in the air, in real time.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
