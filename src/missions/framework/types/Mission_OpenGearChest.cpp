/*
 * Adds one to the progress for an opened chest whose type is listed in validChests and whose
 * source is accepted. A purchased chest passes the source test whatever allowRewards says.
 */
#include "missions/framework/types/Mission_OpenGearChest.h"

#include "missions/framework/MissionEnumNames.h"

#include <algorithm>

namespace Tallowby::Missions {

int Mission_OpenGearChest::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const auto* opened = MissionEventAs<MissionEvent_GearChestOpened>(evt);
    if (opened == nullptr)
        return currentProgress;
    const bool valid = std::find(validChests.begin(), validChests.end(), opened->ChestType) != validChests.end();
    const bool sourceCounts = allowRewards || opened->Source == ChestSource::PURCHASED;
    return valid && sourceCounts ? currentProgress + 1 : currentProgress;
}

void Mission_OpenGearChest::ReadParameters(MissionAssetNode& node)
{
    node.ReadEnumList("validChests", validChests, std::span(CHEST_TYPE_NAMES));
    node.Read("allowRewards", allowRewards);
    // An empty list would match no chest, so the mission could never progress.
    if (validChests.empty())
        node.Fail("validChests", "must list at least one chest type");
}

} // namespace Tallowby::Missions
