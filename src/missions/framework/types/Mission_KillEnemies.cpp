/*
 * Decides whether an enemy's death fits the required enemy type and kill type, and adds one to the
 * progress if it does. ReadParameters fills the configuration from the authored node, and
 * MatchingKill then tests events against it. Derived missions can call MatchingKill to share the
 * test while scoring the kill their own way.
 */
#include "missions/framework/types/Mission_KillEnemies.h"

#include <array>
#include <stdexcept>

namespace Tallowby::Missions {

namespace {

using RequiredEnemy = Mission_KillEnemies::RequiredEnemyType;
using RequiredKill = Mission_KillEnemies::RequiredKillType;

constexpr std::array<EnumName<RequiredEnemy>, 3> REQUIRED_ENEMY_NAMES = {{
    {"ANY", RequiredEnemy::ANY},
    {"MELEE", RequiredEnemy::MELEE},
    {"RANGED", RequiredEnemy::RANGED},
}};

constexpr std::array<EnumName<RequiredKill>, 4> REQUIRED_KILL_NAMES = {{
    {"ANY", RequiredKill::ANY},
    {"MELEE", RequiredKill::MELEE},
    {"SHURIKEN", RequiredKill::SHURIKEN},
    {"FRIENDLY_FIRE", RequiredKill::FRIENDLY_FIRE},
}};

} // namespace

bool Mission_KillEnemies::EnemyTypeMatches(RequiredEnemyType required, EnemyType enemyType)
{
    switch (required) {
    case RequiredEnemy::ANY: return true;
    case RequiredEnemy::MELEE: return enemyType == EnemyType::MELEE;
    case RequiredEnemy::RANGED: return enemyType == EnemyType::RANGED;
    }
    // Reached only when the value equals none of the enumerators, for instance after a cast from
    // an int. A new enumerator needs its own case above, or it ends here.
    throw std::invalid_argument("[Mission_KillEnemies] RequiredEnemyType not found: " +
                                std::to_string(static_cast<int>(required)));
}

bool Mission_KillEnemies::KillTypeMatches(RequiredKillType required, DeathType killType)
{
    switch (required) {
    case RequiredKill::ANY:
        // FRIENDLY_FIRE is left out on purpose of the rule, so a mission has to ask for it by
        // name.
        return killType == DeathType::MELEE || killType == DeathType::SHURIKEN ||
               killType == DeathType::MONKEY_COMPANION;
    case RequiredKill::MELEE: return killType == DeathType::MELEE;
    case RequiredKill::SHURIKEN: return killType == DeathType::SHURIKEN;
    case RequiredKill::FRIENDLY_FIRE: return killType == DeathType::FRIENDLY_FIRE;
    }
    throw std::invalid_argument("[Mission_KillEnemies] RequiredKillType not found: " +
                                std::to_string(static_cast<int>(required)));
}

bool Mission_KillEnemies::KillConfiguration::Matches(const MissionEvent_EnemyDied& kill) const
{
    // The enemy type is tested first, so KillTypeMatches, and its throw for an unknown value, is
    // reached only when the enemy fits.
    return EnemyTypeMatches(EnemyType, kill.KilledEnemyType) && KillTypeMatches(KillType, kill.KillType);
}

Mission_KillEnemies::KillConfiguration Mission_KillEnemies::KillConfiguration::Read(MissionAssetNode& node)
{
    KillConfiguration configuration;
    node.ReadEnum("EnemyType", configuration.EnemyType, std::span(REQUIRED_ENEMY_NAMES));
    node.ReadEnum("KillType", configuration.KillType, std::span(REQUIRED_KILL_NAMES));
    node.ExpectNoOtherFields();
    return configuration;
}

const MissionEvent_EnemyDied* Mission_KillEnemies::MatchingKill(const MissionEventBase& evt) const
{
    // An event of another kind gives null here, so callers need no check of the kind themselves.
    const auto* kill = MissionEventAs<MissionEvent_EnemyDied>(evt);
    return kill != nullptr && requiredKillConfiguration.Matches(*kill) ? kill : nullptr;
}

int Mission_KillEnemies::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    return MatchingKill(evt) != nullptr ? currentProgress + 1 : currentProgress;
}

void Mission_KillEnemies::ReadParameters(MissionAssetNode& node)
{
    // Without this object the configuration stays as it was, which by default is ANY for both
    // fields.
    if (auto configuration = node.Object("requiredKillConfiguration"))
        requiredKillConfiguration = KillConfiguration::Read(*configuration);
}

} // namespace Tallowby::Missions
