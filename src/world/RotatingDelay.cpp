/*
 * Update counts timer up to delay, then leaves it there and turns the object each frame, scaled by
 * frame time.
 */
#include "world/RotatingDelay.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "world/SpinningPlatform.h"

void RotatingDelay::DescribeFields(engine::Fields& f)
{
    f("speed", speed);
    f("delay", delay);
    f("speedMultiplier", speedMultiplier);
}

void RotatingDelay::Update()
{
    const float dt = engine().time().deltaTime();
    if (timer < delay) {
        timer += dt;
        return;
    }
    RotateAboutScreenAxis(transform(), speed * speedMultiplier * dt);
}
