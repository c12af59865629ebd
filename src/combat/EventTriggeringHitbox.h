#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

// A trigger volume that passes on every collider entering it and, on every physics step, every
// collider staying inside: a blade that keeps touching the sword keeps being asked to parry.
class EventTriggeringHitbox : public engine::ComponentOf<EventTriggeringHitbox> {
public:
    engine::Event<engine::Collider2D&> OnHitboxTriggered;

    void OnTriggerEnter2D(engine::Collider2D& other) override { OnHitboxTriggered.Invoke(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { OnHitboxTriggered.Invoke(other); }
};
