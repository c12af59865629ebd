#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "shared/EquippableModType.h"

#include <cstdint>
#include <vector>

struct EquippableModList;
class PlayerController;

// Applies the gear mods the record has equipped to the player for one run. It keeps its own copy
// of the equipped list, so every rule of the run asks here and there is one answer.
class EquippedMods : public engine::ComponentOf<EquippedMods> {
public:
    static constexpr float BETTER_POWERUPS_SPAWN_CHANCE_MODIFIER = 1.5f;
    static constexpr float BETTER_POWERUPS_DURATION_MODIFIER = 3.0f;
    static constexpr float SLOWER_CAMERA_SPEED_MODIFIER = 0.8f;
    static constexpr float SLOWER_CAMERA_SPEED_MODIFIER_SLOW_NINJA = 0.9f;
    static constexpr int DOUBLE_COINS_COIN_VALUE = 2;
    static constexpr float MINI_NINJA_SCALE = 0.8f;
    static constexpr float MINI_NINJA_Y_OFFSET = -0.07f;
    static constexpr float MINI_NINJA_VOICEOVER_PITCH = 1.6f;
    static constexpr float REGULAR_NINJA_VOICEOVER_PITCH = 1.0f;
    static constexpr const char* MONKEY_COLLECTOR_RESOURCE = "MonkeyCompanions/MonkeyCollector";
    static constexpr const char* MONKEY_ATTACKER_RESOURCE = "MonkeyCompanions/MonkeyAttacker";

    std::vector<std::int32_t> equippedMods;
    engine::Handle<PlayerController> player;
    // The live companions outlive one player: a new run's Initialize clears what is left.
    static engine::Handle<engine::GameObject> monkeyCollectorInstance;
    static engine::Handle<engine::GameObject> monkeyAttackerInstance;

    void Initialize(PlayerController& playerController);
    bool HasModEquipped(EquippableModType modType) const;
    float PowerupSpawnChanceModifier() const;
    float PowerupDurationModifier() const;
    float CameraSpeedModifier() const;
    // What one collected coin is worth.
    int CoinValue() const;
    void StartMonkeys();
    void OnEquippedModsUpdated(const EquippableModList& modList);

    void OnDestroy() override;

private:
    void RefreshCompanion(EquippableModType type, const char* templatePath, engine::Handle<engine::GameObject>& live);
    void RefreshMiniNinja();
    static void DestroyCompanion(engine::Handle<engine::GameObject>& live);

    engine::Event<const EquippableModList&>::Subscription equippedModsSubscription_;
};
