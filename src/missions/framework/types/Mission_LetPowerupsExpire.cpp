/*
 * Detects an unused powerup by comparing a player counter at pickup with the same counter at
 * expiry. The pickup event stores the count and adds no progress; the expiry event adds one if the
 * count is unchanged. Without a player neither step happens.
 */
#include "missions/framework/types/Mission_LetPowerupsExpire.h"

#include "missions/framework/MissionGameView.h"

#include <stdexcept>

namespace Tallowby::Missions {

int Mission_LetPowerupsExpire::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const MissionPlayerView* player = evt.GameController != nullptr ? evt.GameController->Player() : nullptr;
    if (player == nullptr)
        return currentProgress;
    if (const auto* collected = MissionEventAs<MissionEvent_CollectedPowerup>(evt)) {
        if (PowerupTypeMatches(collected->PowerupType))
            initialUsesByPowerupType[collected->PowerupType] = UsesCount(collected->PowerupType, *player);
        return currentProgress;
    }
    if (const auto* expired = MissionEventAs<MissionEvent_PowerupExpired>(evt)) {
        if (!PowerupTypeMatches(expired->PowerupType))
            return currentProgress;
        const auto stored = initialUsesByPowerupType.find(expired->PowerupType);
        // Shurikens collected at 12 kills count if they expire at 12, but not at 13. A type with
        // no stored pickup counts nothing.
        if (stored != initialUsesByPowerupType.end() && stored->second == UsesCount(expired->PowerupType, *player))
            return currentProgress + 1;
    }
    return currentProgress;
}

void Mission_LetPowerupsExpire::ResetProgress()
{
    Mission_CollectPowerups::ResetProgress();
    // Forgets pickups made before the reset, so their expiry cannot count afterwards.
    initialUsesByPowerupType.clear();
}

int Mission_LetPowerupsExpire::UsesCount(PowerupEnum powerupType, const MissionPlayerView& player)
{
    switch (powerupType) {
    case PowerupEnum::TRIPLE_JUMP:
    case PowerupEnum::SUPER_SLOW_MO: return player.TotalDoubleJumps();
    case PowerupEnum::SHURIKENS: return player.Kills();
    }
    throw std::invalid_argument("[Mission_LetPowerupsExpire] PowerupType not found: " +
                                std::to_string(static_cast<int>(powerupType)));
}

} // namespace Tallowby::Missions
