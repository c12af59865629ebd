#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

// The slowly turning sky: the wheel carrying the sun and the moon turns about the screen's axis,
// so they rise and set across the backdrop while the run goes on.
class DayNight : public engine::ComponentOf<DayNight> {
public:
    static constexpr float DAY_SPEED = 0.02f;

    float speedMultiplier = 60.0f;
    engine::Handle<engine::GameObject> moon;
    engine::Handle<engine::GameObject> sun;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;

    // Turns the sky on by a random 75 to 149 degrees.
    void RotateRandom();

private:
    void Turn(float degrees);
};
