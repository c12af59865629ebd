#pragma once

#include "platform/Math.h"

#include <vector>

namespace engine {
class GameObject;
class PhysicsWorld;
class World;
} // namespace engine

// Where a moving hazard will be: one round piece of it (a ball, a blade, a stretch of a bar) at
// every planner step from the moment it was looked at.
struct HazardTrack {
    float radius = 0.5f;
    std::vector<engine::Vector2> at;

    // Where it is `seconds` after it was looked at; none once it is gone (a ball at its wall) or
    // beyond what was foreseen.
    const engine::Vector2* At(float seconds) const;
};

// The moving hazards of the world, foreseen for a few seconds: sliding and bouncing blocks,
// spike balls, saw blades on their paths, pendulums, spinning bars and crushers. Each moves by a
// rule that depends on the clock alone, so its future is its own rule played forward.
class HazardForecast {
public:
    static constexpr float STEP_S = 0.02f;
    static constexpr float HORIZON_S = 4.6f;

    // Every moving hazard within `range` of `near`.
    static std::vector<HazardTrack> Look(const engine::World& world, engine::PhysicsWorld& physics,
                                         engine::Vector2 near, float range, float gameTime);
    // Whether the object is (part of) a moving hazard: the planner leaves those colliders to the
    // forecast rather than taking them for where they stand now.
    static bool IsMoving(const engine::GameObject& object);
};
