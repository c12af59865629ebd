#pragma once

#include "missions/framework/MissionBase.h"

#include <memory>
#include <span>
#include <string_view>

namespace Tallowby::Missions {

// The names assets use for the eighteen mission types, in the order of the type table.
std::span<const std::string_view> MissionTypeNames();

// A fresh mission of the named type with its defaults; null for a name that is not a type.
std::unique_ptr<MissionBase> CreateMissionOfType(std::string_view typeName);

} // namespace Tallowby::Missions
