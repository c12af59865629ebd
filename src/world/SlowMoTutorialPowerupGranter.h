#pragma once

#include "platform/Component.h"

// The slow-motion tutorial's pickup: the character touching it gets the super slow motion for the
// rest of the level, and the pickup goes.
class SlowMoTutorialPowerupGranter : public engine::ComponentOf<SlowMoTutorialPowerupGranter> {
public:
    static constexpr float DURATION_SECONDS = 600.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
