#pragma once

#include "platform/Component.h"

namespace Tallowby::Missions {

// Hosts the resumable tasks of one working copy of a mission on an object that survives scene
// loads, so a mission's task outlives the screen that started it.
class MissionCoroutineRunner final : public engine::ComponentOf<MissionCoroutineRunner> {};

} // namespace Tallowby::Missions
