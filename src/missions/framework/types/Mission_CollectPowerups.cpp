/*
 * Counts collected powerups of one required type, or of every type. ReadParameters sets the
 * required type from the asset, and AssessProgress asks PowerupTypeMatches about each collected
 * powerup.
 */
#include "missions/framework/types/Mission_CollectPowerups.h"

#include <array>
#include <stdexcept>

namespace Tallowby::Missions {

namespace {

using Required = Mission_CollectPowerups::RequiredPowerupType;

// Maps the names used in assets to the enum. A new required type needs a row here and a case in
// PowerupTypeMatches.
constexpr std::array<EnumName<Required>, 4> REQUIRED_POWERUP_NAMES = {{
    {"ANY", Required::ANY},
    {"TRIPLE_JUMP", Required::TRIPLE_JUMP},
    {"SUPER_SLOW_MO", Required::SUPER_SLOW_MO},
    {"SHURIKENS", Required::SHURIKENS},
}};

} // namespace

int Mission_CollectPowerups::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const auto* collected = MissionEventAs<MissionEvent_CollectedPowerup>(evt);
    // Each match adds exactly one: with SHURIKENS required, progress 2 becomes 3 on shurikens and
    // stays 2 on a triple jump.
    return collected != nullptr && PowerupTypeMatches(collected->PowerupType) ? currentProgress + 1 : currentProgress;
}

bool Mission_CollectPowerups::PowerupTypeMatches(PowerupEnum powerupType) const
{
    switch (requiredPowerupType) {
    case Required::ANY: return true;
    case Required::TRIPLE_JUMP: return powerupType == PowerupEnum::TRIPLE_JUMP;
    case Required::SUPER_SLOW_MO: return powerupType == PowerupEnum::SUPER_SLOW_MO;
    case Required::SHURIKENS: return powerupType == PowerupEnum::SHURIKENS;
    }
    // Reached only when the stored value matches none of the cases above.
    throw std::invalid_argument("[Mission_CollectPowerups] RequiredPowerupType not found: " +
                                std::to_string(static_cast<int>(requiredPowerupType)));
}

void Mission_CollectPowerups::ReadParameters(MissionAssetNode& node)
{
    node.ReadEnum("requiredPowerupType", requiredPowerupType, std::span(REQUIRED_POWERUP_NAMES));
}

} // namespace Tallowby::Missions
