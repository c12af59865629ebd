#pragma once

#include "platform/Math.h"

// Moving things by hand along straight lines, as the hazards do.
namespace Motion {

// From `current` toward `target` by at most `maxDistance`, landing exactly on it when near enough.
inline engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxDistance)
{
    const engine::Vector3 d = target - current;
    const float length = d.magnitude();
    if (length <= maxDistance || length == 0.0f)
        return target;
    return current + d / length * maxDistance;
}

// Equal within a hundred-thousandth of a unit: positions reached by steps of floats.
inline bool Approximately(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

} // namespace Motion
