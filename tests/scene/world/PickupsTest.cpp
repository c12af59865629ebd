/*
 * Sets coin, power-up and object markers in a headless engine and checks what they spawn, when
 * they roll, and what collecting or missing a pickup counts for. The fixture loads the "Endless"
 * scene, puts its own mission controller in the scene's place and keeps the run controller in gc.
 * Tests make markers through Marker, then either call the marker's TrySpawn method or step the
 * engine so it rolls by itself. What was spawned is read back as the marker's first child.
 * Guaranteed spawn counts on gc are shared by the markers, so tests set or clear them before
 * rolling.
 */
#include "app/GameComponents.h"
#include "economy/Skin.h"
#include "missions/framework/MissionController.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/Powerup.h"
#include "run/PowerupManager.h"
#include "save/DataManager.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "world/Coin.h"
#include "world/CoinSpawner.h"
#include "world/ObjectSpawner.h"
#include "world/PowerupSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEventKind;

namespace {

Skin SkinWith(std::vector<PlayerTraits> traits)
{
    return Skin(9999, CosmeticRarity::HERO, CosmeticItemSource::DEFAULT, false, "Test", "test", std::move(traits));
}

// The home scene with its run controller, a new player's record and a mission controller that
// lists every event dispatched. Test markers stand far to the side of the shaft's own.
struct PickupScene : ::testing::Test {
    PickupScene() : missions(missionData, {.preTriggerCallback = [this](auto& e) { raised.push_back(e.Kind()); }}, {})
    {
        RegisterGameComponents(engine->components());
        DataManager::instance().saveState.CreateNewDefaultDataStore();
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        // Two frames let the loaded scene come up before its run controller is looked for.
        engine.Step(2);
        missions.BecomeDispatchTarget(); // listens in place of the scene's own missions
        gc = engine->world().FindObjectOfType<GameController>();
        // Events raised while the scene came up are dropped, so Raised counts only what the test
        // itself causes.
        raised.clear();
    }

    // The requires check sets gameController only on marker types that have such a member. The
    // value is the fixture's current gc, so a test that has set gc to null gets markers holding
    // null.
    template <typename T> T& Marker(Vector3 at = {100, 0, 0})
    {
        auto& o = CreateGameObject("marker");
        o.transform().SetPosition(at);
        T& marker = o.AddComponent<T>();
        // Rolled by hand before its first frame would find the controller.
        if constexpr (requires { marker.gameController; })
            marker.gameController = gc;
        return marker;
    }
    // Looks at the first child alone, and gives null both when there is no child and when that
    // child has no T. A test that must show nothing at all was spawned compares childCount with 0
    // instead.
    template <typename T> static T* Spawned(Component& marker)
    {
        return marker.transform().childCount() ? marker.transform().GetChild(0).gameObject().GetComponent<T>()
                                               : nullptr;
    }
    int Raised(MissionEventKind kind) const { return int(std::count(raised.begin(), raised.end(), kind)); }
    // The ten frames after Play give the run time to begin and waiting markers time to roll.
    void StartRun()
    {
        gc->Play(GameMode::ENDLESS);
        engine.Step(10);
    }

    testing_support::TestEngine engine;
    Tallowby::Missions::MissionSaveData missionData;
    MissionController missions;
    std::vector<MissionEventKind> raised;
    GameController* gc = nullptr;
};

TEST(CoinSpawnChance, ClassProbabilities)
{
    // The last row casts a raw 7 and expects 0, the same as NEVER, so an unlisted value must not
    // spawn coins.
    const std::pair<CoinSpawnChance, float> table[] = {
        {CoinSpawnChance::ALWAYS, 1.0f}, {CoinSpawnChance::COMMON, 0.8f},         {CoinSpawnChance::UNCOMMON, 0.6f},
        {CoinSpawnChance::RARE, 0.4f},   {CoinSpawnChance::VERY_RARE, 0.25f},     {CoinSpawnChance::ALMOST_NEVER, 0.1f},
        {CoinSpawnChance::NEVER, 0.0f},  {static_cast<CoinSpawnChance>(7), 0.0f},
    };
    for (auto [chance, p] : table)
        EXPECT_FLOAT_EQ(CoinSpawnProbability(chance), p) << static_cast<int>(chance);
}

TEST_F(PickupScene, TheGuaranteedCoinFillsEvenANeverMarkerOnce)
{
    ASSERT_NE(gc, nullptr);
    // Both markers keep their default chance and differ only in turn: the first takes the single
    // waiting guarantee, bringing the count from 1 to 0, and the second is left to its own chance.
    gc->GuaranteedCoinSpawnsWaiting = 1;
    testing_support::LogCapture log;
    auto& first = Marker<CoinSpawner>();
    auto& second = Marker<CoinSpawner>();
    const Skin plain = SkinWith({});
    first.TrySpawnCoin(plain);
    second.TrySpawnCoin(plain);
    EXPECT_NE(Spawned<Coin>(first), nullptr);
    EXPECT_EQ(Spawned<Coin>(second), nullptr);
    EXPECT_FLOAT_EQ(gc->GuaranteedCoinSpawnsWaiting, 0);
    EXPECT_TRUE(log.Contains("SPAWNED A GUARANTEED COIN"));
}

TEST_F(PickupScene, APoorSkinGetsNoCoinsAtAllAndHighScoresMakeCoinsCertain)
{
    const Skin poor = SkinWith({PlayerTraits::POOR});
    gc->GuaranteedCoinSpawnsWaiting = 1;
    // The first pass has the guarantee waiting and the other 19 rest on ALWAYS; the trait must
    // beat both.
    for (int i = 0; i < 20; ++i) {
        auto& m = Marker<CoinSpawner>();
        m.coinSpawnChance = CoinSpawnChance::ALWAYS;
        m.TrySpawnCoin(poor);
        EXPECT_EQ(Spawned<Coin>(m), nullptr);
    }
    EXPECT_FLOAT_EQ(gc->GuaranteedCoinSpawnsWaiting, 0); // used up, for nothing

    // A common marker at score 2500 has 0.8 x 1.5: a coin every time.
    StartRun();
    // Integer division gives 833 and the added 1 makes 834, so three times the height is 2502.
    // Without the 1 it would be 2499, just short of 2500.
    gc->Player()->Height = 2500 / 3 + 1;
    ASSERT_GE(gc->GetCurrencySpawnModifier(), 1.5f);
    // Clears any waiting guarantee, so the twenty coins can only come from the marker's own
    // chance.
    gc->GuaranteedCoinSpawnsWaiting = 0;
    const Skin plain = SkinWith({});
    for (int i = 0; i < 20; ++i) {
        auto& m = Marker<CoinSpawner>();
        m.coinSpawnChance = CoinSpawnChance::COMMON;
        m.TrySpawnCoin(plain);
        EXPECT_NE(Spawned<Coin>(m), nullptr);
    }
}

TEST_F(PickupScene, AGolddiggerTurnsRandomPowerupsIntoCoinsButNotFixedOnes)
{
    const Skin golddigger = SkinWith({PlayerTraits::GOLDDIGGER});
    // This marker keeps its default spawnedPowerup, which is the random case; the one below names
    // a type and so must keep it despite the trait.
    auto& random = Marker<PowerupSpawner>();
    random.TrySpawnPowerup(golddigger);
    EXPECT_NE(Spawned<Coin>(random), nullptr);

    auto& fixed = Marker<PowerupSpawner>();
    fixed.spawnedPowerup = PowerupSpawner::PowerupType::POWERUP_TRIPLE_JUMP;
    fixed.TrySpawnPowerup(golddigger);
    Powerup* p = Spawned<Powerup>(fixed);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, PowerupEnum::TRIPLE_JUMP);
    EXPECT_FLOAT_EQ(p->duration, 20);

    const Skin warmonger = SkinWith({PlayerTraits::WARMONGER});
    // Again a marker left at random: this trait settles which power-up comes out, where the other
    // one replaced it with a coin.
    auto& war = Marker<PowerupSpawner>();
    war.TrySpawnPowerup(warmonger);
    ASSERT_NE(Spawned<Powerup>(war), nullptr);
    EXPECT_EQ(Spawned<Powerup>(war)->type, PowerupEnum::SHURIKENS);
}

TEST_F(PickupScene, BetterPowerupsTripleTheDurationAndAZeroChanceSpawnsNothing)
{
    DataManager::instance().saveState.EquipMod(EquippableModType::BETTER_POWERUPS);
    StartRun();
    auto& m = Marker<PowerupSpawner>();
    m.spawnedPowerup = PowerupSpawner::PowerupType::POWERUP_SUPER_SLOW_MOTION;
    m.TrySpawnPowerup(SkinWith({}));
    ASSERT_NE(Spawned<Powerup>(m), nullptr);
    // With the mod equipped the duration is 60, three times a base of 20.
    EXPECT_FLOAT_EQ(Spawned<Powerup>(m)->duration, 60);

    // A waiting guarantee could fill the marker whatever its chance, so it is cleared before the
    // zero chance is tried.
    gc->GuaranteedPowerupSpawnsWaiting = 0;
    auto& never = Marker<PowerupSpawner>();
    never.objectSpawnChance = 0;
    never.TrySpawnPowerup(SkinWith({}));
    // Counting children also rules out a coin, which Spawned<Powerup> would report as null.
    EXPECT_EQ(never.transform().childCount(), 0);
}

TEST_F(PickupScene, MarkersOfTheOpeningWorldRollWhenTheRunStarts)
{
    auto& m = Marker<CoinSpawner>();
    m.coinSpawnChance = CoinSpawnChance::ALWAYS;
    // Frames alone must not make the marker roll, even with ALWAYS; it waits for the run to start.
    engine.Step(2);
    EXPECT_EQ(m.transform().childCount(), 0);
    StartRun();
    EXPECT_NE(Spawned<Coin>(m), nullptr);
    gc->Reset();
    gc->Play(GameMode::ENDLESS); // a second start does not roll the marker again
    engine.Step(10);
    // A second roll at ALWAYS would add another child and give 2, so a count of 1 shows the marker
    // rolled once over both starts.
    EXPECT_EQ(m.transform().childCount(), 1);
}

TEST_F(PickupScene, TheCharacterCollectsCoinsAndPowerups)
{
    DataManager::instance().saveState.EquipMod(EquippableModType::DOUBLE_COINS);
    StartRun();
    PlayerController* player = gc->Player();
    ASSERT_NE(player, nullptr);
    // Both pickups are created at the character's own position, so they overlap it without any
    // movement.
    const Vector3 at = player->transform().position();
    Handle<GameObject> coin = Instantiate("Collectables/Coin", at);
    Instantiate("Collectables/TripleJumpPowerup", at);
    engine.Step(3);
    // DOUBLE_COINS makes one coin worth 2, yet it still raises a single CollectedCoin event.
    EXPECT_EQ(player->CurrencyCollected, 2);
    EXPECT_EQ(Raised(MissionEventKind::CollectedCoin), 1);
    EXPECT_TRUE(player->Powerups()->IsActive(PowerupEnum::TRIPLE_JUMP));
    EXPECT_EQ(player->PowerupsCollected, 1);
    // The handle reads null once its object is destroyed, which shows that the collected coin has
    // left the world.
    EXPECT_EQ(coin.get(), nullptr);
}

TEST_F(PickupScene, PickupsThatReachTheDespawnerAreMissed)
{
    // The volume the camera rig carries below the view.
    GameObject& despawner = CreateGameObject("Despawner");
    despawner.SetTag("Despawner");
    // Well away from the shaft, so that the character does not collect the pickups first.
    despawner.transform().SetPosition({50, -9, 0});
    despawner.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    const Vector3 at = despawner.transform().position();
    Instantiate("Collectables/Coin", at);
    Instantiate("Collectables/ShurikenPowerup", at);
    engine.Step(3);
    // StartRun is not called here, so the scene's own markers have not rolled and the whole world
    // can be searched for leftovers.
    EXPECT_EQ(engine->world().FindObjectOfType<Coin>(), nullptr);
    EXPECT_EQ(engine->world().FindObjectOfType<Powerup>(), nullptr);
    EXPECT_EQ(Raised(MissionEventKind::MissedCoin), 1);
    EXPECT_EQ(Raised(MissionEventKind::MissedPowerup), 1);
}

TEST_F(PickupScene, WithoutARunControllerMarkersStayEmpty)
{
    Destroy(gc->gameObject());
    // Marker copies gc into new markers, so it must be null here and not point at the destroyed
    // controller.
    gc = nullptr;
    engine.Step();
    testing_support::LogCapture log;
    auto& coin = Marker<CoinSpawner>();
    coin.coinSpawnChance = CoinSpawnChance::ALWAYS;
    auto& powerup = Marker<PowerupSpawner>();
    engine.Step(2);
    // Contains compares whole lines, so both texts must match exactly, including the two blanks
    // after the second one's bracket.
    EXPECT_TRUE(log.Contains("[CoinSpawner] This is a bad thing"));
    EXPECT_TRUE(log.Contains("[PowerupSpawner]  This is a bad thing"));
    EXPECT_EQ(coin.transform().childCount() + powerup.transform().childCount(), 0);
}

TEST_F(PickupScene, AnObjectMarkerMakesItsPowerupWithoutWaitingForTheRun)
{
    auto& m = Marker<ObjectSpawner>();
    // No StartRun comes before the steps: unlike the coin marker of the opening world, this type
    // spawns within its first frames.
    m.spawnedObject = ObjectSpawner::ObjectType::POWERUP_RANDOM;
    m.duration = 7;
    engine.Step(2);
    Powerup* p = Spawned<Powerup>(m);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->duration, 7);
    // The marker replaces the random choice with the type it picked, so its own field no longer
    // says POWERUP_RANDOM.
    EXPECT_NE(m.spawnedObject, ObjectSpawner::ObjectType::POWERUP_RANDOM);

    auto& coin = Marker<ObjectSpawner>();
    coin.spawnedObject = ObjectSpawner::ObjectType::COIN;
    engine.Step(2);
    EXPECT_NE(Spawned<Coin>(coin), nullptr);
}

} // namespace
