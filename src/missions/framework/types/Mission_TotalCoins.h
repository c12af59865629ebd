#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Progress mirrors the coin balance; complete once the balance reaches the requirement at a
// balance change, on returning to the title or when new missions start.
class Mission_TotalCoins final : public MissionType<Mission_TotalCoins, MissionBase> {
public:
    Mission_TotalCoins()
        : MissionType({MissionEventKind::CurrencyBalanceUpdated, MissionEventKind::ReturnedToTitle,
                       MissionEventKind::NewMissionsStarted})
    {}

    std::string_view TypeName() const override { return "Mission_TotalCoins"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
};

} // namespace Tallowby::Missions
