/*
 * Decides whether a marker yields a pickup, which kind and for how long, and creates it as the
 * marker's child. Start hands TrySpawnPowerup to RunStartRoll, which chooses the moment to call
 * it. A guaranteed spawn waiting on the GameController takes the place of the chance roll. The
 * free functions at the top do the drawing and creating, and ObjectSpawner uses them too.
 */
#include "world/PowerupSpawner.h"

#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "run/EquippedMods.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/Powerup.h"

#include <string>

const char* PowerupTemplate(PowerupSpawner::PowerupType type)
{
    switch (type) {
    case PowerupSpawner::PowerupType::POWERUP_SHURIKENS: return "Collectables/ShurikenPowerup";
    case PowerupSpawner::PowerupType::POWERUP_TRIPLE_JUMP: return "Collectables/TripleJumpPowerup";
    case PowerupSpawner::PowerupType::POWERUP_SUPER_SLOW_MOTION: return "Collectables/SuperSlowMotionPowerup";
    default: return nullptr;
    }
}

PowerupSpawner::PowerupType RandomPowerupType()
{
    // The upper bound is excluded, so the draw gives 0, 1 or 2 and cannot return POWERUP_RANDOM
    // itself.
    return static_cast<PowerupSpawner::PowerupType>(engine::Random::Range(0, 3));
}

void SpawnPowerupPickup(PowerupSpawner::PowerupType type, float duration, engine::Transform& marker)
{
    const char* path = PowerupTemplate(type);
    if (!path) {
        engine::Log::Error("Unrecognized powerup type: " + std::to_string(static_cast<int>(type)));
        return;
    }
    if (engine::GameObject* pickup = engine::Instantiate(path, std::nullopt, std::nullopt, &marker))
        if (auto* powerup = pickup->GetComponentInChildren<Powerup>())
            powerup->duration = duration;
}

void PowerupSpawner::DescribeFields(engine::Fields& f)
{
    f("spawnedPowerup", spawnedPowerup);
    f("objectSpawnChance", objectSpawnChance);
    f("duration", duration);
    f("gameController", gameController);
}

void PowerupSpawner::Start()
{
    gameController = roll_.Arm("[PowerupSpawner]  This is a bad thing", [this] { TrySpawnPowerup(); });
}

void PowerupSpawner::TrySpawnPowerup() { TrySpawnPowerup(EquippedSkin()); }

void PowerupSpawner::TrySpawnPowerup(const Skin& skin)
{
    engine::Log::Info("[PowerupSpawner] TrySpawnPowerup()");
    GameController* gc = gameController.get();
    if (!gc)
        return;
    PlayerController* player = gc->Player();
    if (gc->GuaranteedPowerupSpawnsWaiting > 0) {
        engine::Log::Info("SPAWNED A GUARANTEED POWERUP");
        // The counter is shared through the controller, so using up one promise here keeps the
        // next marker from honouring it again.
        gc->GuaranteedPowerupSpawnsWaiting -= 1;
    } else {
        float chance = objectSpawnChance * skin.PowerupModifier();
        if (const EquippedMods* mods = player ? player->EquippedMods() : nullptr)
            chance *= mods->PowerupSpawnChanceModifier();
        // A chance of 40 with modifiers 1.5 and 1 becomes 60, and a roll above 60 spawns nothing.
        if (chance < engine::Random::Value() * 100.0f)
            return;
    }
    // This scales the field itself, so a second successful call on the same marker would apply the
    // modifier again.
    if (const EquippedMods* mods = player ? player->EquippedMods() : nullptr)
        duration *= mods->PowerupDurationModifier();
    // The skin's traits replace only a random choice; a marker authored with a fixed type keeps it
    // under any skin.
    if (spawnedPowerup == PowerupType::POWERUP_RANDOM) {
        if (skin.IsGolddigger()) {
            engine::Instantiate(GOLDDIGGER_COIN, std::nullopt, std::nullopt, &transform());
            return;
        }
        spawnedPowerup = skin.IsWarmonger() ? PowerupType::POWERUP_SHURIKENS : RandomPowerupType();
    }
    SpawnPowerupPickup(spawnedPowerup, duration, transform());
}
