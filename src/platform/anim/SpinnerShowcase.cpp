/*
 * Links animation events to an animator trigger and a particle burst, counting both, while a tween
 * started once moves the object. The bob's top is fixed from the position and height at Start, so
 * later changes to bobHeight don't move it.
 */
#include "platform/anim/SpinnerShowcase.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace engine {

void SpinnerShowcase::DescribeFields(Fields& f)
{
    f("sparks", sparks);
    f("pulseEvery", pulseEvery);
    f("burstCount", burstCount);
    f("bobHeight", bobHeight);
    f("bobSeconds", bobSeconds);
}

void SpinnerShowcase::Start()
{
    // Up and back down for as long as the object lives; the tween stops with it.
    Tweens::MoveLocal(transform(), transform().localPosition() + Vector3{0, bobHeight, 0}, bobSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, true);
}

void SpinnerShowcase::AnimationEvents(AnimationEventTable& events)
{
    events("AnimEv_Spun", [this] {
        ++spins_;
        // With pulseEvery 2, turns 2, 4 and 6 pulse. Zero or less turns pulsing off and keeps the
        // remainder from dividing by zero.
        if (pulseEvery > 0 && spins_ % pulseEvery == 0)
            if (auto* animator = GetComponent<Animator>())
                animator->SetTrigger("Pulse");
    });
    events("AnimEv_PulseFinished", [this] {
        ++pulses_;
        if (ParticleSystem* ps = sparks.get())
            ps->Emit(burstCount);
    });
}

} // namespace engine
