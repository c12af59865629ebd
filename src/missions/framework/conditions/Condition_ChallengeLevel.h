#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The run is one level of a set (or, with OrAbove, that level or a later one of the set).
class Condition_ChallengeLevel final : public ConditionBase {
public:
    LevelSetIdentifier LevelSet = LevelSetIdentifier::Classic;
    int LevelNumber = 0;
    bool OrAbove = false;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;

    // The level part alone, without asking whether a level is being played at all.
    bool LevelMatches(const MissionGameView& gameController) const;
};

} // namespace Tallowby::Missions
