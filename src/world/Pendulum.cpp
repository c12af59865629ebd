/*
 * Derives the angle from absolute game time instead of adding up steps, so it cannot drift and
 * AngleAt can answer for other moments once Start has stored the resting angle.
 */
#include "world/Pendulum.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

#include <cmath>

void Pendulum::DescribeFields(engine::Fields& f)
{
    f("speed", speed);
    f("maxRotation", maxRotation);
}

void Pendulum::Start() { initialRotationZ = transform().localEulerAngles().z; }

float Pendulum::AngleAt(float gameTime) const { return initialRotationZ + maxRotation * std::sin(gameTime * speed); }

void Pendulum::Update()
{
    engine::Vector3 e = transform().localEulerAngles();
    e.z = AngleAt(engine().time().time());
    transform().SetLocalEulerAngles(e);
}
