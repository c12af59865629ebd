/*
 * Holds a mission's conditions together: Read hands each its part of the asset, and Check walks
 * them through ConditionsArray for every event. CheckGenericMissionConditions skips that walk and
 * asks two of them directly, as it has a game view but no event.
 */
#include "missions/framework/conditions/Conditions.h"

#include <algorithm>

namespace Tallowby::Missions {

bool Conditions::Check(const MissionEventBase& evt) const
{
    // Disabled conditions are skipped without being assessed, so with none enabled every event
    // passes.
    for (const ConditionBase* condition : ConditionsArray())
        if (condition->EnableCondition && !condition->AssessCondition(evt))
            return false;
    return true;
}

bool Conditions::CheckGenericMissionConditions(const MissionGameView& gameController) const
{
    if (GameMode.EnableCondition && !GameMode.Matches(gameController))
        return false;
    if (ChallengeLevel.EnableCondition && !ChallengeLevel.LevelMatches(gameController))
        return false;
    return true;
}

std::array<ConditionBase*, Conditions::COUNT> Conditions::ConditionsArray()
{
    // This order is the order of evaluation. A new condition needs an entry here, a row in Read
    // and a higher COUNT; if only COUNT grew, the last pointer would be null and Check would
    // dereference it.
    return {&GameMode,          &ChallengeLevel, &Score,         &TimeSinceFirstJump, &GearRequirements,
            &TraitRequirements, &JumpsPerformed, &EnemiesKilled, &CoinsCollected,     &CoinsMissed,
            &PowerupsCollected, &PowerupsMissed, &ActivePowerups};
}

std::array<const ConditionBase*, Conditions::COUNT> Conditions::ConditionsArray() const
{
    // The cast lets both overloads share one list. Only addresses are taken, and they turn const
    // again in the copy below.
    const auto all = const_cast<Conditions*>(this)->ConditionsArray();
    std::array<const ConditionBase*, COUNT> result;
    std::copy(all.begin(), all.end(), result.begin());
    return result;
}

void Conditions::Read(MissionAssetNode& node)
{
    // Pairs each asset field name with its member. The names are matched by hand, so a wrong
    // pairing would still compile.
    const std::pair<std::string_view, ConditionBase*> fields[COUNT] = {
        {"GameMode", &GameMode},
        {"ChallengeLevel", &ChallengeLevel},
        {"Score", &Score},
        {"TimeSinceFirstJump", &TimeSinceFirstJump},
        {"GearRequirements", &GearRequirements},
        {"TraitRequirements", &TraitRequirements},
        {"JumpsPerformed", &JumpsPerformed},
        {"EnemiesKilled", &EnemiesKilled},
        {"CoinsCollected", &CoinsCollected},
        {"CoinsMissed", &CoinsMissed},
        {"PowerupsCollected", &PowerupsCollected},
        {"PowerupsMissed", &PowerupsMissed},
        {"ActivePowerups", &ActivePowerups},
    };
    for (const auto& [field, condition] : fields)
        if (auto child = node.Object(field))
            condition->Read(*child);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
