/*
 * Tests the powerups active on the player at the moment of an event against a list of entries.
 * Read fills that list from the mission asset, and AssessCondition hands it with the player's
 * active powerups to the shared entry test.
 */
#include "missions/framework/conditions/Condition_ActivePowerups.h"

#include "missions/framework/MissionEnumNames.h"

namespace Tallowby::Missions {

bool Condition_ActivePowerups::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Powerup Requirements] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return EveryListedEntryPasses(PowerupConditions, &PowerupCondition::Powerup,
                                                        player.ActivePowerups());
                      });
}

void Condition_ActivePowerups::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    // The same member pointer is used for reading and for testing, so both work on one field of
    // the entry.
    ReadListedEntries(node, "PowerupConditions", PowerupConditions, "Powerup", &PowerupCondition::Powerup,
                      POWERUP_NAMES);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
