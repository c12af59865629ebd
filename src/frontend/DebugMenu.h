#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/UiEventReceiver.h"
#include "world/PowerupSpawner.h"

#include <string>
#include <vector>

class Dropdown;
class GameController;
namespace engine {
class GameObject;
}

// The developers' panel: pauses the run, sets the current missions, drops coins and powerups in
// front of the camera and changes the coin balance. It exists only in development builds (--dev);
// anywhere else it removes itself as soon as it is created.
class DebugMenu : public engine::ComponentOf<DebugMenu>, public engine::UiEventReceiver {
public:
    static constexpr float SPAWN_POSITION_VARIANCE = 0.5f;
    static constexpr float SPAWNED_POWERUP_DURATION = 20.0f;

    engine::Handle<engine::GameObject> debugMenu;
    engine::Handle<GameController> gameController;
    engine::Handle<Dropdown> missionPoolDropdown;
    engine::Handle<Dropdown> missionDropdownA;
    engine::Handle<Dropdown> missionDropdownB;
    engine::Handle<Dropdown> missionDropdownC;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void UiEvents(engine::UiEventTable& events) override;

    void ToggleDebugMenu(bool show);
    void SetMissions();
    void SpawnCoin();
    void SpawnPowerupRandom() { SpawnPowerup(PowerupSpawner::PowerupType::POWERUP_RANDOM); }
    void SpawnPowerupShurikens() { SpawnPowerup(PowerupSpawner::PowerupType::POWERUP_SHURIKENS); }
    void SpawnPowerupSuperSlowmo() { SpawnPowerup(PowerupSpawner::PowerupType::POWERUP_SUPER_SLOW_MOTION); }
    void SpawnPowerupTripleJump() { SpawnPowerup(PowerupSpawner::PowerupType::POWERUP_TRIPLE_JUMP); }
    // The balance plus `amount`, never below 0.
    static void ChangeCurrency(int amount);

    void OnMissionPoolDropdownValueChanged(int newValue);
    void OnMissionDropdownValueChanged(int newValue);
    // Clears the marks, then marks the first pair of lists holding the same mission (A-B, A-C,
    // B-C) red; false when there is such a pair.
    bool ValidateMissions();

    // The option texts of a pool's missions: each objective with its requirement as {0}.
    static std::vector<std::string> MissionOptions(int missionPoolId);

private:
    void FillDropdowns();
    void FillMissionDropdowns(int missionPoolId, const std::vector<int>& selected);
    void SpawnPowerup(PowerupSpawner::PowerupType type);
    engine::Vector3 SpawnPosition() const;
    std::vector<Dropdown*> MissionDropdowns() const;
    bool IsGamePaused() const;
    void PressPauseButton();

    bool wasPaused = false;
    std::vector<engine::Event<int>::Subscription> dropdownEvents_;
};
