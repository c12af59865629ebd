#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

#include <string>

namespace testing_support {

// A new object carrying `tag` and a box collider of `size` at `at`: a floor, wall or ceiling for
// the character to land on, or, as a trigger, a hazard or pickup volume.
engine::GameObject& TaggedBox(const std::string& tag, engine::Vector3 at, engine::Vector2 size, bool trigger = false);

} // namespace testing_support
