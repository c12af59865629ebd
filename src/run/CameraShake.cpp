/*
 * Offsets a transform by random amounts until a duration has passed, then puts it back where it
 * was. CameraShakeEffect triggers this once from its Start, through the CameraShake it is given.
 */
#include "run/CameraShake.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// Draws points in a cube and rejects those outside the unit ball, which keeps the directions even;
// about half the draws are accepted.
engine::Vector3 RandomInsideUnitSphere()
{
    for (;;) {
        engine::Vector3 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f)
            return v;
    }
}

} // namespace

void CameraShake::Shake(float duration, float amount)
{
    if (_shaking) {
        StopCoroutine(task_);
        transform().SetLocalPosition(_originalPos);
        _shaking = false;
    }
    // The resting position must be read after the restore above, or a displaced position would
    // become the new rest.
    _originalPos = transform().localPosition();
    if (isActiveAndEnabled())
        task_ = StartCoroutine(ShakeTask(duration, amount));
}

engine::Task CameraShake::ShakeTask(float duration, float amount)
{
    _shaking = true;
    const float end = engine().time().time() + duration;
    while (engine().time().time() < end) {
        transform().SetLocalPosition(_originalPos + RandomInsideUnitSphere() * amount);
        co_await engine::NextFrame();
    }
    transform().SetLocalPosition(_originalPos);
    _shaking = false;
}

void CameraShakeEffect::DescribeFields(engine::Fields& f)
{
    f("duration", duration);
    f("amount", amount);
    f("CamShaker", CamShaker);
}

void CameraShakeEffect::Start()
{
    if (CameraShake* shaker = CamShaker.get())
        shaker->Shake(duration, amount);
    else
        engine::Log::Warning("Unable to shake camera as shaker not set");
}
