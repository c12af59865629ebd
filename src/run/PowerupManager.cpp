/*
 * Keeps the list of active powerups and, separately, a map of the moment each one runs out. Adding
 * writes both and then raises PowerupStateChanged, which is how listeners learn of a change.
 * Update compares the stored moments with the level clock and passes expired powerups to the same
 * removal path that unequipping uses. Permanent powerups are ordinary entries whose expiry is
 * infinity.
 */
#include "run/PowerupManager.h"

#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

using namespace Tallowby::Missions;

const char* PowerupName(PowerupEnum type)
{
    switch (type) {
    case PowerupEnum::TRIPLE_JUMP: return "TRIPLE_JUMP";
    case PowerupEnum::SUPER_SLOW_MO: return "SUPER_SLOW_MO";
    case PowerupEnum::SHURIKENS: return "SHURIKENS";
    }
    return "UNKNOWN";
}

float PowerupManager::Now() const { return engine().time().timeSinceLevelLoad(); }

bool PowerupManager::IsActive(PowerupEnum type) const
{
    return std::find(_activePowerups.begin(), _activePowerups.end(), type) != _activePowerups.end();
}

void PowerupManager::AddPowerup(PowerupEnum type, float timer, bool suppressMissionEvent)
{
    engine::Log::Info(std::string("[PowerupManager] AddPowerup(") + PowerupName(type) + ")");
    auto it = powerupTimer_.find(type);
    // A new pickup restarts the time instead of adding to it: 20 seconds taken at 12 expire at 32,
    // and another 20 taken at 30 move that to 50. An infinite expiry is kept, so a pickup can't
    // shorten a permanent powerup.
    if (it == powerupTimer_.end() || it->second != std::numeric_limits<float>::infinity())
        powerupTimer_[type] = Now() + timer;
    if (!IsActive(type))
        _activePowerups.push_back(type);
    PowerupStateChanged.Invoke(type, true);
    if (!suppressMissionEvent)
        MissionController::DispatchMissionEvent(MissionEvent_CollectedPowerup(type));
}

void PowerupManager::RemovePowerup(PowerupEnum type, bool suppressMissionEvent)
{
    engine::Log::Info(std::string("[PowerupManager] RemovePowerup(") + PowerupName(type) + ")");
    std::erase(_activePowerups, type);
    PowerupStateChanged.Invoke(type, false);
    if (!suppressMissionEvent)
        MissionController::DispatchMissionEvent(MissionEvent_PowerupExpired(type));
}

void PowerupManager::ResetPowerups()
{
    // Iterates a copy, so a listener that adds or removes a powerup can't invalidate the loop.
    const std::vector<PowerupEnum> active = _activePowerups;
    for (PowerupEnum type : active)
        PowerupStateChanged.Invoke(type, false);
    _activePowerups.clear();
}

void PowerupManager::EquipPermaPowerup(PowerupEnum type)
{
    engine::Log::Info(std::string("[PowerupManager] EquipPermaPowerup(") + PowerupName(type) + ")");
    AddPowerup(type, std::numeric_limits<float>::infinity(), true);
}

void PowerupManager::UnequipPermaPowerup(PowerupEnum type)
{
    engine::Log::Info(std::string("[PowerupManager] UnequipPermaPowerup(") + PowerupName(type) + ")");
    RemovePowerup(type, true);
}

float PowerupManager::TimeRemaining(PowerupEnum type) const
{
    auto it = powerupTimer_.find(type);
    if (it == powerupTimer_.end())
        return 0.0f;
    return std::max(0.0f, it->second - Now());
}

void PowerupManager::Update()
{
    const float now = Now();
    // The map is copied because handlers run by RemovePowerup may add timers. Entries outlive
    // their powerup, so IsActive keeps an old one from expiring again every frame.
    for (const auto& [type, expiry] : std::map<PowerupEnum, float>(powerupTimer_))
        if (IsActive(type) && expiry < now)
            RemovePowerup(type, false);
}
