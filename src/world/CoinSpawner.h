#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "world/CoinSpawnChance.h"
#include "world/RunStartRoll.h"

#include <string>

class GameController;
class Skin;

// A place in a chunk that may hold a coin: it rolls once, weighing its class by the score and
// the skin's luck, and honours a guaranteed coin the spawner has promised.
class CoinSpawner : public engine::ComponentOf<CoinSpawner> {
public:
    std::string coin = "Collectables/Coin";
    CoinSpawnChance coinSpawnChance = CoinSpawnChance::NEVER;
    engine::Handle<GameController> gameController;

    float CoinSpawnChanceValue() const { return CoinSpawnProbability(coinSpawnChance); }
    void TrySpawnCoin();
    // With the skin whose traits weigh the roll (the equipped one for TrySpawnCoin()).
    void TrySpawnCoin(const Skin& skin);
    void SpawnCoin();

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    RunStartRoll roll_;
};
