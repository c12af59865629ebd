#pragma once

#include "missions/framework/conditions/Condition_ActivePowerups.h"
#include "missions/framework/conditions/Condition_ChallengeLevel.h"
#include "missions/framework/conditions/Condition_CoinsCollected.h"
#include "missions/framework/conditions/Condition_CoinsMissed.h"
#include "missions/framework/conditions/Condition_EnemiesKilled.h"
#include "missions/framework/conditions/Condition_GameMode.h"
#include "missions/framework/conditions/Condition_GearRequirements.h"
#include "missions/framework/conditions/Condition_JumpsPerformed.h"
#include "missions/framework/conditions/Condition_PowerupsCollected.h"
#include "missions/framework/conditions/Condition_PowerupsMissed.h"
#include "missions/framework/conditions/Condition_Score.h"
#include "missions/framework/conditions/Condition_TimeSinceFirstJump.h"
#include "missions/framework/conditions/Condition_TraitRequirements.h"

#include <array>

namespace Tallowby::Missions {

// The thirteen conditions every mission carries, in their order of evaluation. All start
// disabled; an event counts only when every enabled one holds.
class Conditions {
public:
    static constexpr std::size_t COUNT = 13;

    Condition_GameMode GameMode;
    Condition_ChallengeLevel ChallengeLevel;
    Condition_Score Score;
    Condition_TimeSinceFirstJump TimeSinceFirstJump;
    Condition_GearRequirements GearRequirements;
    Condition_TraitRequirements TraitRequirements;
    Condition_JumpsPerformed JumpsPerformed;
    Condition_EnemiesKilled EnemiesKilled;
    Condition_CoinsCollected CoinsCollected;
    Condition_CoinsMissed CoinsMissed;
    Condition_PowerupsCollected PowerupsCollected;
    Condition_PowerupsMissed PowerupsMissed;
    Condition_ActivePowerups ActivePowerups;

    // The event-time test: stops at the first enabled condition that fails.
    bool Check(const MissionEventBase& evt) const;

    // Whether the mission applies to the run being played, outside any event: only the mode and
    // the challenge level are asked, and the level part does not itself ask for level mode.
    bool CheckGenericMissionConditions(const MissionGameView& gameController) const;

    // Pointers into this object, so a copy builds its own and never points into the original.
    std::array<const ConditionBase*, COUNT> ConditionsArray() const;
    std::array<ConditionBase*, COUNT> ConditionsArray();

    // Reads the conditions an asset lists by field name; unlisted ones stay disabled.
    void Read(MissionAssetNode& node);
};

} // namespace Tallowby::Missions
