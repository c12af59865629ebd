/*
 * Decides whether this marker gets a coin. Start gives roll_ a callback and keeps the controller
 * it returns; the callback rolls with the equipped skin. The chance begins with the marker's
 * class, is then replaced or scaled by the controller, and is last scaled by the skin's luck.
 */
#include "world/CoinSpawner.h"

#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"

void CoinSpawner::DescribeFields(engine::Fields& f)
{
    f("coin", coin);
    f("coinSpawnChance", coinSpawnChance);
    f("gameController", gameController);
}

void CoinSpawner::Start()
{
    gameController = roll_.Arm("[CoinSpawner] This is a bad thing", [this] { TrySpawnCoin(); });
}

void CoinSpawner::TrySpawnCoin() { TrySpawnCoin(EquippedSkin()); }

void CoinSpawner::TrySpawnCoin(const Skin& skin)
{
    engine::Log::Info("[CoinSpawner] TrySpawnCoin()");
    GameController* gc = gameController.get();
    if (!gc)
        return;
    float p = CoinSpawnChanceValue();
    // A waiting guarantee replaces the class's chance, so even a NEVER marker can pay it out.
    if (gc->GuaranteedCoinSpawnsWaiting > 0) {
        engine::Log::Info("SPAWNED A GUARANTEED COIN");
        gc->GuaranteedCoinSpawnsWaiting -= 1;
        p = 1.0f;
    } else {
        p *= gc->GetCurrencySpawnModifier();
    }
    // Luck applies to guaranteed coins too: a poor ninja gets none at all.
    p *= skin.LuckModifier();
    // Without the first test, a chance of 0 would still win against a random value of exactly 0.
    if (p > 0.0f && p >= engine::Random::Value())
        SpawnCoin();
}

void CoinSpawner::SpawnCoin() { engine::Instantiate(coin, std::nullopt, std::nullopt, &transform()); }
