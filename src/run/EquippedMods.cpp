/*
 * Holds the run's copy of the equipped mod ids and turns it into modifiers, companions and the
 * player's size. Initialize binds the player and subscribes to the save record; from then on each
 * change of the record passes through OnEquippedModsUpdated, which replaces the copy before
 * refreshing what depends on it. The modifier getters read the copy when asked, so they need no
 * refresh.
 */
#include "run/EquippedMods.h"

#include "combat/MonkeyCompanionController.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

#include <algorithm>

using namespace engine;

Handle<GameObject> EquippedMods::monkeyCollectorInstance;
Handle<GameObject> EquippedMods::monkeyAttackerInstance;

// The player is stored first because the update at the end reads it for the game mode, the
// companions and the size. Old companions go before that update, since RefreshCompanion leaves a
// live one alone and it would stay bound to the previous player.
void EquippedMods::Initialize(PlayerController& playerController)
{
    player = &playerController;
    DestroyCompanion(monkeyCollectorInstance);
    DestroyCompanion(monkeyAttackerInstance);
    SaveState& record = DataManager::instance().saveState;
    equippedModsSubscription_ =
        record.OnEquippedModsUpdated.Subscribe([this](const EquippableModList& list) { OnEquippedModsUpdated(list); });
    // The subscription reports only later changes, so the current list is applied by hand; without
    // record data an empty list stands for no mods.
    OnEquippedModsUpdated(record.Data() ? record.EquippedMods() : EquippableModList{});
}

void EquippedMods::OnDestroy() { equippedModsSubscription_.Reset(); }

bool EquippedMods::HasModEquipped(EquippableModType modType) const
{
    return std::find(equippedMods.begin(), equippedMods.end(), static_cast<std::int32_t>(modType)) !=
           equippedMods.end();
}

float EquippedMods::PowerupSpawnChanceModifier() const
{
    return HasModEquipped(EquippableModType::BETTER_POWERUPS) ? BETTER_POWERUPS_SPAWN_CHANCE_MODIFIER : 1.0f;
}

float EquippedMods::PowerupDurationModifier() const
{
    return HasModEquipped(EquippableModType::BETTER_POWERUPS) ? BETTER_POWERUPS_DURATION_MODIFIER : 1.0f;
}

float EquippedMods::CameraSpeedModifier() const
{
    // The result multiplies the skin's own speed modifier in CameraController, so 0.8 means a
    // fifth slower than that skin would be.
    if (!HasModEquipped(EquippableModType::SLOWER_CAMERA))
        return 1.0f;
    // A slow ninja already has a slower camera; the mod takes less off it.
    return EquippedSkin().HasTrait(PlayerTraits::SLOW) ? SLOWER_CAMERA_SPEED_MODIFIER_SLOW_NINJA
                                                       : SLOWER_CAMERA_SPEED_MODIFIER;
}

int EquippedMods::CoinValue() const
{
    return HasModEquipped(EquippableModType::DOUBLE_COINS) ? DOUBLE_COINS_COIN_VALUE : 1;
}

void EquippedMods::StartMonkeys()
{
    for (const auto* live : {&monkeyCollectorInstance, &monkeyAttackerInstance})
        if (GameObject* monkey = live->get())
            if (auto* controller = monkey->GetComponent<MonkeyCompanionController>())
                controller->StartMonkey();
}

void EquippedMods::OnEquippedModsUpdated(const EquippableModList& modList)
{
    equippedMods = modList.ModIds;
    const PlayerController* p = player.get();
    const GameController* game = p ? p->CurrentGameController() : nullptr;
    // The collector is refreshed only in endless mode, so a level run does not spawn one. The
    // attacker is refreshed in both modes.
    if (game && game->CurrentGameMode == GameMode::ENDLESS)
        RefreshCompanion(EquippableModType::MONKEY_COLLECTOR, MONKEY_COLLECTOR_RESOURCE, monkeyCollectorInstance);
    RefreshCompanion(EquippableModType::MONKEY_ATTACKER, MONKEY_ATTACKER_RESOURCE, monkeyAttackerInstance);
    RefreshMiniNinja();
}

void EquippedMods::RefreshCompanion(EquippableModType type, const char* templatePath, Handle<GameObject>& live)
{
    const bool equipped = HasModEquipped(type);
    // Acts only when the wish and the live companion disagree, so repeated updates with the same
    // list neither duplicate nor restart a companion.
    if (equipped && !live) {
        // A missing template leaves the companion absent.
        live = Instantiate(templatePath);
        PlayerController* p = player.get();
        if (GameObject* monkey = live.get(); monkey && p)
            if (auto* controller = monkey->GetComponent<MonkeyCompanionController>())
                controller->Initialize(*p);
    } else if (!equipped && live) {
        DestroyCompanion(live);
    }
}

void EquippedMods::DestroyCompanion(Handle<GameObject>& live)
{
    if (GameObject* monkey = live.get()) {
        if (auto* controller = monkey->GetComponent<MonkeyCompanionController>())
            controller->Deinitialize();
        Destroy(*monkey);
    }
    // Emptying the handle lets RefreshCompanion see at once that the place is free.
    live.Reset();
}

// Each list update also moves the player to the spawn point, or leaves it around its own position
// when none is tagged. Scale, offset and voice pitch are set in both cases, so removing the mod
// restores the regular values.
void EquippedMods::RefreshMiniNinja()
{
    PlayerController* p = player.get();
    if (!p)
        return;
    GameObject* spawn = engine().world().FindWithTag(Tags::PLAYER_SPAWN_POINT);
    const Vector3 spawnPosition = spawn ? spawn->transform().position() : p->transform().position();
    const bool mini = HasModEquipped(EquippableModType::MINI_NINJA);
    const float scale = mini ? MINI_NINJA_SCALE : 1.0f;
    p->transform().SetLocalScale({scale, scale, scale});
    p->transform().SetPosition(spawnPosition + Vector3{0, mini ? MINI_NINJA_Y_OFFSET : 0.0f, 0});
    if (AudioManager* audio = AudioManager::instance())
        audio->SetVoiceoverPitch(mini ? MINI_NINJA_VOICEOVER_PITCH : REGULAR_NINJA_VOICEOVER_PITCH);
}
