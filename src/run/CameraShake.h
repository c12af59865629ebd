#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Task.h"

// Shakes the camera's local position inside the rig; a new shake first puts the camera back, so
// shakes in a row never drift it.
class CameraShake : public engine::ComponentOf<CameraShake> {
public:
    void Shake(float duration, float amount);
    bool shaking() const { return _shaking; }

private:
    engine::Task ShakeTask(float duration, float amount);

    bool _shaking = false;
    engine::Vector3 _originalPos{};
    engine::TaskId task_ = 0;
};

// Shakes a camera once, when it first runs (an effect template placed in the world).
class CameraShakeEffect : public engine::ComponentOf<CameraShakeEffect> {
public:
    float duration = 0.25f;
    float amount = 0.1f;
    engine::Handle<CameraShake> CamShaker;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
};
