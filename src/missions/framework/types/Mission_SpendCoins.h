/*
 * Adds the size of each fall in the coin balance to the progress and ignores rises, so earning
 * coins never undoes what was spent.
 */
#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts coins spent, whatever they bought.
class Mission_SpendCoins final : public MissionType<Mission_SpendCoins, MissionBase> {
public:
    Mission_SpendCoins() : MissionType({MissionEventKind::CurrencyBalanceUpdated}) {}

    std::string_view TypeName() const override { return "Mission_SpendCoins"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override
    {
        const auto* update = MissionEventAs<MissionEvent_CurrencyBalanceUpdated>(evt);
        // The change is negative here, so subtracting it adds: progress 100 and a change of -30
        // give 130.
        return update != nullptr && update->ChangeInBalance < 0 ? currentProgress - update->ChangeInBalance
                                                                : currentProgress;
    }
};

} // namespace Tallowby::Missions
