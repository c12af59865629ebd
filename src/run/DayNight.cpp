#include "run/DayNight.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

void DayNight::DescribeFields(engine::Fields& f) { f("speedMultiplier", speedMultiplier); }

void DayNight::Start()
{
    auto child = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    sun = child("sun");
    moon = child("moon");
}

void DayNight::Update() { Turn(DAY_SPEED * speedMultiplier * engine().time().deltaTime()); }

void DayNight::RotateRandom() { Turn(static_cast<float>(engine::Random::Range(75, 150))); }

void DayNight::Turn(float degrees)
{
    // A flat sky turned about y would only shrink edge-on, so the wheel turns in the screen's
    // plane; the sun and moon turn back by as much and stay upright as they travel round it.
    auto turnZ = [](engine::Transform& t, float d) {
        engine::Vector3 e = t.localEulerAngles();
        e.z += d;
        t.SetLocalEulerAngles(e);
    };
    turnZ(transform(), -degrees);
    for (engine::GameObject* body : {sun.get(), moon.get()})
        if (body)
            turnZ(body->transform(), degrees);
}
