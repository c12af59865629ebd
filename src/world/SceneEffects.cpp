/*
 * Holds four independent components that drive the device's vibration, particle systems and an
 * interface element. They share no state, and each reacts to its own lifecycle calls. Those that
 * refer to other objects do so through handles and skip the work when a handle is empty.
 */
#include "world/SceneEffects.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"

void Vibrate::Start() { engine::Services::Current().GetDevice().Vibrate(); }

void PlayParticleEffectOnJump::DescribeFields(engine::Fields& f)
{
    f("particleSystem", particleSystem);
    f("particlesToEmit", particlesToEmit);
}

void PlayParticleEffectOnJump::OnDisable()
{
    if (engine::ParticleSystem* p = particleSystem.get())
        p->Emit(particlesToEmit);
}

void ToggleParticleEmissionBasedOnXVelocity::DescribeFields(engine::Fields& f)
{
    f("positiveX", positiveX);
    f("negativeX", negativeX);
    f("rateWhenActive", rateWhenActive);
}

// Without this the first Update would compare against the origin and might pick the wrong trail.
void ToggleParticleEmissionBasedOnXVelocity::Awake() { prevPos_ = transform().position(); }

void ToggleParticleEmissionBasedOnXVelocity::Update()
{
    const engine::Vector3 now = transform().position();
    // Standing still counts as positive, so a resting object keeps positiveX emitting.
    const bool towardPositive = now.x >= prevPos_.x;
    const auto set = [](engine::ParticleSystem* p, float rate) {
        if (p) {
            p->rateOverTimeMultiplier = rate;
            p->rateOverDistanceMultiplier = rate;
        }
    };
    set(positiveX.get(), towardPositive ? rateWhenActive : 0.0f);
    set(negativeX.get(), towardPositive ? 0.0f : rateWhenActive);
    // Stored last, since the comparison above needs the previous frame's position.
    prevPos_ = now;
}

void UIFollow::DescribeFields(engine::Fields& f) { f("target", target); }

void UIFollow::Start()
{
    if (auto* rect = GetComponent<engine::RectTransform>())
        t_ = *rect;
}

void UIFollow::Update()
{
    engine::RectTransform* self = t_.get();
    engine::RectTransform* followed = target.get();
    // Until both handles resolve, the element stays where it is.
    if (self && followed)
        self->transform().SetPosition(followed->transform().position());
}
