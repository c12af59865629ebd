/*
 * Follows one mission reward through successive starts of the program that share only a data
 * folder. The fixture first prepares a save with one launch to go, then a bot's run completes the
 * set, a scripted visit to the home screen claims it, and a last start shows that the claim was
 * kept. The order matters, as each start reads what the one before it wrote. Requirements and
 * rewards come from the game's own pool file, so the expected sums follow that data.
 */
#include "support/RunProgram.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

using testing_support::ReadSavedRecord;
using testing_support::WriteSavedRecord;

// A missing or malformed pool file makes parse throw, so the test fails instead of going on with
// empty data.
nlohmann::json Pool(const std::string& name)
{
    std::ifstream file(std::filesystem::path(QUOR_SOURCE_DIR) / "assets/Missions/MissionPools" / (name + ".json"));
    return nlohmann::json::parse(file);
}

// A player one launch short of finishing a set: two missions of the first pool done, the launch
// mission at one below its requirement.
class MissionClaim : public ::testing::Test {
protected:
    // The ASSERT macros cannot be used in a constructor, so a failed check here is recorded and
    // the set-up goes on.
    MissionClaim()
    {
        auto first = RunProgram(QuorBinary(), Args({"--frames", "2"}));
        EXPECT_EQ(first.exitCode, 0) << first.err;
        record = ReadSavedRecord(data.Path());
        const auto pool = Pool("01_Introductory1");
        const auto& missions = pool["Missions"];
        // A mission without a requirement counts as needing 1.
        auto requirement = [&](std::size_t i) { return missions[i].value("Requirement", 1); };
        // The save below refers to missions by their place in the pool, so these checks catch a
        // reordered pool before progress lands on the wrong mission.
        EXPECT_EQ(missions[0]["UniqueID"], "intro1_launch");
        EXPECT_EQ(missions[1]["UniqueID"], "intro1_double_jump");
        EXPECT_EQ(missions[2]["UniqueID"], "intro1_coins");
        for (std::size_t i = 0; i < 3; ++i)
            reward += missions[i]["Rewards"].value("CoinReward", 0);
        auto& m = record["MissionSaveData"];
        m["MissionPoolName"] = "01_Introductory1";
        m["MissionCompletionStatus"] = std::vector<bool>(missions.size(), false);
        // The keys are places in the pool and the values are progress. A launch requirement of 5
        // would be stored as 4, so a single launch completes it.
        m["CurrentMissions"] = {{"0", requirement(0) - 1}, {"1", requirement(1)}, {"2", requirement(2)}};
        record["CurrencyBalance"] = 40;
        testing_support::CompleteTutorial(record); // the home screen, not the first tutorial level
        WriteSavedRecord(data.Path(), record);
    }

    // Keeps scene, seed and data folder the same for every start; the caller's options go at the
    // end.
    std::vector<std::string> Args(std::vector<std::string> more) const
    {
        std::vector<std::string> args{
            "--headless", "--scene", "ZezirIdizadAdozOvav", "--data-dir", data.Path().string(), "--seed", "84"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    std::filesystem::path Script(const std::string& name, const std::string& lines) const
    {
        const auto file = data.Path() / name;
        std::ofstream(file) << lines;
        return file;
    }

    testing_support::TempDir data;
    nlohmann::json record;
    // The sum of the three missions' coins, where a mission without a coin reward adds 0.
    int reward = 0;
};

} // namespace

TEST_F(MissionClaim, AMissionFinishedInARunIsClaimedAtHomeAndKeptAfterARestart)
{
    // A run: the bot's first launch finishes the set's last mission.
    auto run = RunProgram(QuorBinary(), Args({"--mode", "endless", "--autoplay", "--frames", "600"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[MissionController] Mission completed: Launch off a surface"), std::string::npos)
        << run.err;
    auto afterRun = ReadSavedRecord(data.Path());
    const int launches = Pool("01_Introductory1")["Missions"][0].value("Requirement", 1);
    // Progress stands exactly at the requirement, however many launches the bot made in its 600
    // frames.
    EXPECT_EQ(afterRun["MissionSaveData"]["CurrentMissions"]["0"], launches);
    // Read from the save because the run may have added coins to the 40 it started with.
    const int balanceAfterRun = afterRun["CurrencyBalance"];

    // Home: open the missions, claim, and let the claim animation play out.
    const auto taps = Script("claim.jsonl", R"({"frame": 20, "tap": "FrontEnd/BottomButtons/MissionsButton"}
{"frame": 40, "tap": "MissionsCanvas/MissionScreen/Reward/Claim"}
)");
    // The claim is tapped at frame 40, which leaves 200 frames for its animation.
    auto home = RunProgram(QuorBinary(), Args({"--script", taps.string(), "--frames", "240"}));
    ASSERT_EQ(home.exitCode, 0) << home.err;
    EXPECT_NE(home.err.find("[MissionUI] Claiming mission rewards: " + std::to_string(reward) + " coins"),
              std::string::npos)
        << home.err;

    // A restart reads back the paid balance and the next set of missions.
    auto restart = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    ASSERT_EQ(restart.exitCode, 0) << restart.err;
    auto kept = ReadSavedRecord(data.Path());
    EXPECT_EQ(kept["CurrencyBalance"].get<int>(), balanceAfterRun + reward);
    const auto& missions = kept["MissionSaveData"];
    EXPECT_EQ(missions["MissionRewardsClaimed"], 1);
    EXPECT_EQ(missions["MissionPoolName"], "01_Introductory1");
    for (const char* used : {"0", "1", "2"})
        EXPECT_FALSE(missions["CurrentMissions"].contains(used)) << "mission " << used << " is used up";
    // The claimed missions have been replaced, so there are again three, under other keys.
    EXPECT_EQ(missions["CurrentMissions"].size(), 3u);
    const auto& usedUp = missions["MissionCompletionStatus"];
    EXPECT_TRUE(usedUp[0] && usedUp[1] && usedUp[2]);
}
