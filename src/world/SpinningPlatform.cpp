/*
 * Turns a transform about its local z axis each frame by an angle scaled with the elapsed time, so
 * the rate holds at any frame rate.
 */
#include "world/SpinningPlatform.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "shared/Tags.h"

void RotateAboutScreenAxis(engine::Transform& t, float degrees)
{
    engine::Vector3 e = t.localEulerAngles();
    e.z += degrees;
    t.SetLocalEulerAngles(e);
}

void SpinningPlatform::DescribeFields(engine::Fields& f)
{
    f("speed", speed);
    f("speedMultiplier", speedMultiplier);
    f("direction", direction);
}

void SpinningPlatform::Start() { gameObject().SetTag(Tags::SPIKES); }

void SpinningPlatform::Update()
{
    // With the defaults, 1 * 60 * 1/60 s is one degree a frame.
    const float degrees = speed * speedMultiplier * engine().time().deltaTime();
    RotateAboutScreenAxis(transform(), direction == Direction::ANTICLOCKWISE ? degrees : -degrees);
}
