/*
 * Checks the rules of a run at two levels. Score, powerups, camera speed and speed increases are
 * tested on lone components or static functions, while the spawner tests load the Endless scene
 * through a shared fixture. Tests that need an engine build their own, so no state passes between
 * them. Time is moved by explicit Step calls that take frames, with 60 frames to a second, which
 * turns waits into fixed frame counts.
 */
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/CameraController.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "run/RunComponents.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "world/EndlessDifficultyConfig.h"
#include "world/Spawner.h"

#include <gtest/gtest.h>

using namespace engine;

// Height counts 3 and a kill 75, so height 10 with 2 kills gives 30 + 150 = 180. Height 3 would
// give 9 but scores 0, while 12 counts in full, so the minimum lies between them.
TEST(PlayerScore, HeightAndKillsWithTheMinimum)
{
    testing_support::TestEngine engine;
    auto& p = CreateGameObject("p").AddComponent<PlayerController>();
    struct Case {
        int height, kills, score;
    };
    for (Case c : {Case{3, 0, 0}, Case{4, 0, 12}, Case{0, 1, 75}, Case{10, 2, 180}}) {
        p.Height = c.height;
        p.Kills = c.kills;
        EXPECT_EQ(p.Score(), c.score) << c.height << " " << c.kills;
    }
}

TEST(Powerups, ASecondPickupRestartsTheDurationAndPermaOnesNeverExpire)
{
    testing_support::TestEngine engine;
    auto& m = CreateGameObject("p").AddComponent<PowerupManager>();
    std::vector<std::pair<PowerupEnum, bool>> changes;
    auto sub = m.PowerupStateChanged.Subscribe([&](PowerupEnum t, bool on) { changes.emplace_back(t, on); });
    m.AddPowerup(PowerupEnum::TRIPLE_JUMP, 20.0f, true);
    engine.Step(600); // 10 s
    m.AddPowerup(PowerupEnum::TRIPLE_JUMP, 20.0f, true);
    // The first pickup alone would have ended at 20 s, so being active here proves the restart.
    engine.Step(60 * 19);
    EXPECT_TRUE(m.IsActive(PowerupEnum::TRIPLE_JUMP)); // 29 s after the first pickup
    // Now 20.5 s after the second pickup. Had the two durations been added up to 40 s, the powerup
    // would still be on.
    engine.Step(90);
    EXPECT_FALSE(m.IsActive(PowerupEnum::TRIPLE_JUMP));
    EXPECT_EQ(changes.back(), std::make_pair(PowerupEnum::TRIPLE_JUMP, false));

    m.EquipPermaPowerup(PowerupEnum::SHURIKENS);
    engine.Step(600);
    EXPECT_TRUE(m.IsActive(PowerupEnum::SHURIKENS));
    m.ResetPowerups();
    EXPECT_TRUE(m.ActivePowerups().empty());
}

TEST(Camera, ChaseTermAddsToTheFrameScroll)
{
    testing_support::TestEngine engine;
    auto& rig = CreateGameObject("rig");
    auto& cam = rig.AddComponent<CameraController>();
    auto& player = CreateGameObject("player").AddComponent<PlayerController>();
    rig.transform().SetPosition({0, 10, 0});
    player.transform().SetPosition({0, 9, 0}); // 1 below the centre: gap 1.5
    // The frame runs before the target is set, so deltaTime has a value and the chase has not yet
    // moved the rig. The base term below reads that same deltaTime: at 1/60 s it is 0.01, for a
    // total of 0.03625.
    engine.Step();
    cam.TargetPlayerController = &player;
    cam.CalcCameraSpeed();
    const float base = engine->time().deltaTime() * 0.01f * 60.0f;
    EXPECT_NEAR(cam.cameraSpeed, base + 0.02625f, 1e-5);

    engine->time().SetTimeScale(0.0f);
    const float y = rig.transform().position().y;
    engine.Step(5);
    // Compared exactly, because a stopped clock must add nothing, not merely a small amount.
    EXPECT_EQ(rig.transform().position().y, y);
}

TEST(EndlessConfig, SpeedIncreasesPerDifficultyAndStartHasNone)
{
    EXPECT_FLOAT_EQ(EndlessDifficultyConfig::SpeedIncreaseForDifficulty(Chunk::Difficulty::EASY), 0.005f);
    EXPECT_FLOAT_EQ(EndlessDifficultyConfig::SpeedIncreaseForDifficulty(Chunk::Difficulty::INSANE), 0.0012f);
    EXPECT_THROW(EndlessDifficultyConfig::SpeedIncreaseForDifficulty(Chunk::Difficulty::START), std::invalid_argument);
}

// Components are registered before the scene is loaded, and two frames pass before the spawner is
// looked up. The pointer is not owned: the object belongs to the world inside engine.
struct SpawnerFixture : ::testing::Test {
    SpawnerFixture()
    {
        RegisterGameComponents(engine->components());
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        spawner = engine->world().FindObjectOfType<Spawner>();
    }
    testing_support::TestEngine engine;
    Spawner* spawner = nullptr;
};

TEST_F(SpawnerFixture, AFreshWorldStacksAStartChunkAndTwoEasyOnes)
{
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->loadedChunks().size(), 3u);
    const Chunk* first = spawner->loadedChunks()[0]->GetComponent<Chunk>();
    EXPECT_EQ(first->difficulty, Chunk::Difficulty::START);
    // Half its height above zero puts the lower edge of the first chunk at local y 0.
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, first->height / 2);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(spawner->loadedChunks()[i]->GetComponent<Chunk>()->difficulty, Chunk::Difficulty::EASY);
    EXPECT_EQ(spawner->difficulty, Chunk::Difficulty::EASY);
}

// The tables are read from the chunk files' heads and the templates built as they are drawn: a
// draw of any difficulty is a chunk of that difficulty.
TEST_F(SpawnerFixture, EveryDifficultyDrawsAChunkOfItsOwn)
{
    // Relies on the enumerators running from 0 without gaps and on INSANE being the last; a
    // difficulty added after it would not be drawn here.
    for (int d = 0; d <= static_cast<int>(Chunk::Difficulty::INSANE); ++d) {
        const auto difficulty = static_cast<Chunk::Difficulty>(d);
        for (int draw = 0; draw < 8; ++draw) {
            engine::GameObject* chunk = spawner->ChunkOfDifficulty(difficulty);
            ASSERT_NE(chunk, nullptr) << DifficultyName(difficulty);
            EXPECT_EQ(chunk->GetComponent<Chunk>()->difficulty, difficulty) << chunk->name();
            engine::Destroy(*chunk);
        }
    }
}

TEST_F(SpawnerFixture, MilestonesAdvanceOneStepPerCheck)
{
    testing_support::LogCapture log;
    spawner->MilestoneCheck(800);
    // A check that caught up in one go would already stand at 1000 after the first call.
    EXPECT_FLOAT_EQ(spawner->nextSpeedMilestone, 500);
    spawner->MilestoneCheck(800);
    spawner->MilestoneCheck(800);
    EXPECT_FLOAT_EQ(spawner->nextSpeedMilestone, 1000);
    EXPECT_EQ(spawner->guaranteedCoinMilestonesReached, 2); // above 100 and 400; 800 is not above 800
    EXPECT_FLOAT_EQ(spawner->nextGuaranteedCoinMilestone, 800);
    EXPECT_EQ(spawner->guaranteedPowerupMilestonesReached, 1);
    EXPECT_TRUE(log.Contains("GUARANTEED POWERUP GRANTED AT 800"));
    spawner->MilestoneCheck(1300);
    EXPECT_EQ(spawner->difficulty, Chunk::Difficulty::MEDIUM);
    EXPECT_TRUE(log.Contains("DIFFICULTY INCREASED TO MEDIUM AT 1300"));

    // The milestones must return to their starting values, or the next run would miss its early
    // guaranteed rewards.
    spawner->Reset();
    EXPECT_FLOAT_EQ(spawner->nextGuaranteedPowerupMilestone, 500);
    EXPECT_FLOAT_EQ(spawner->nextGuaranteedCoinMilestone, 100);
}
