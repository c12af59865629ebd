#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The run is being played in one mode.
class Condition_GameMode final : public ConditionBase {
public:
    ::GameMode GameMode = ::GameMode::ENDLESS;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;

    bool Matches(const MissionGameView& gameController) const { return gameController.CurrentGameMode() == GameMode; }
};

} // namespace Tallowby::Missions
