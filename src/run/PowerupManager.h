#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "shared/PowerupEnum.h"

#include <map>
#include <vector>

const char* PowerupName(PowerupEnum type);

// Which powerups the character has and until when. Expiry is measured on the scaled clock that
// restarts at each scene load, so slow motion and pauses stretch a powerup in real time.
class PowerupManager : public engine::ComponentOf<PowerupManager> {
public:
    // Activates `type` for `timer` seconds. A second pickup restarts the full duration; a perma
    // powerup (infinite expiry) stays infinite.
    void AddPowerup(PowerupEnum powerupType, float timer, bool suppressMissionEvent = false);
    void RemovePowerup(PowerupEnum powerupType, bool suppressMissionEvent = false);
    // Turns everything off silently; the expiry table is left as it is.
    void ResetPowerups();
    void EquipPermaPowerup(PowerupEnum powerupType);
    void UnequipPermaPowerup(PowerupEnum powerupType);
    float TimeRemaining(PowerupEnum powerupType) const;
    bool IsActive(PowerupEnum powerupType) const;

    const std::vector<PowerupEnum>& ActivePowerups() const { return _activePowerups; }
    const std::map<PowerupEnum, float>& PowerupTimer() const { return powerupTimer_; }

    // (type, enabled), also when the state did not change.
    engine::Event<PowerupEnum, bool> PowerupStateChanged;

    // Expires the powerups whose time is up.
    void Update() override;

private:
    float Now() const;

    std::map<PowerupEnum, float> powerupTimer_;
    std::vector<PowerupEnum> _activePowerups;
};
