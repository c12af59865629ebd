#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/tween/TweenRunner.h"

namespace engine {

class ParticleSystem;

// The animation showcase's spinning shuriken: its animation reports every turn (an animation
// event), every few turns it pulses (an animator trigger with a scale track), each pulse ends in
// a burst of sparks, and a tween bobs it up and down all the while. A label can show `spins()`.
class SpinnerShowcase : public ComponentOf<SpinnerShowcase>, public AnimationEventReceiver {
public:
    Handle<ParticleSystem> sparks;
    int pulseEvery = 2;  // turns between pulses
    int burstCount = 24; // sparks per pulse
    float bobHeight = 0.25f;
    float bobSeconds = 0.8f;

    void DescribeFields(Fields& f) override;
    // At its first frame: starts bobbing.
    void Start() override;
    void AnimationEvents(AnimationEventTable& events) override;

    int spins() const { return spins_; }
    int pulses() const { return pulses_; }

private:
    int spins_ = 0;
    int pulses_ = 0;
};

} // namespace engine
