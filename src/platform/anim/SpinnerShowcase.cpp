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
    rest_ = transform().localPosition();
    Bob(true);
}

void SpinnerShowcase::Bob(bool up)
{
    // Each leg starts the next from its completion: the tween stops with the object.
    Tweens::MoveLocal(transform(), rest_ + Vector3{0, up ? bobHeight : 0.0f, 0}, bobSeconds)
        .SetEase(Ease::InOutSine)
        .OnComplete([this, up] { Bob(!up); });
}

void SpinnerShowcase::AnimationEvents(AnimationEventTable& events)
{
    events("AnimEv_Spun", [this] {
        ++spins_;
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
