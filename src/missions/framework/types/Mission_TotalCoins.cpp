/*
 * Returns the coin balance itself as the progress, taken from a balance event or else from the
 * game, so spending lowers it.
 */
#include "missions/framework/types/Mission_TotalCoins.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_TotalCoins::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    if (const auto* update = MissionEventAs<MissionEvent_CurrencyBalanceUpdated>(evt))
        return update->NewBalance;
    return evt.GameController != nullptr ? evt.GameController->CurrencyBalance() : currentProgress;
}

} // namespace Tallowby::Missions
