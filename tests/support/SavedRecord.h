#pragma once

#include "platform/Base64.h"
#include "platform/FileIO.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace testing_support {

// The record the program left in a data folder (null when there is none that reads).
inline nlohmann::json ReadSavedRecord(const std::filesystem::path& dataDir)
{
    const auto stored = engine::FileIO::ReadFile(dataDir / "quor.dat");
    const auto decoded = stored ? engine::Base64::Decode(*stored) : std::nullopt;
    return nlohmann::json::parse(decoded.value_or("null"), nullptr, false);
}

inline void WriteSavedRecord(const std::filesystem::path& dataDir, const nlohmann::json& record)
{
    std::ofstream(dataDir / "quor.dat", std::ios::trunc) << engine::Base64::Encode(record.dump());
}

// Classic's four tutorial levels complete: the home scene opens on its menus instead of sending
// the player into the first of them.
inline void CompleteTutorial(nlohmann::json& record)
{
    for (int level = 0; level < 4; ++level)
        record["LevelRecords"]["Classic"][std::to_string(level)] = {
            {"LevelNumber", level}, {"HasBeenCompleted", true}, {"HasReceivedReward", false}, {"DeathCount", 0}};
}

// A player who has been through the tutorial and the missions card and has claimed today's
// reward: the game opens on the bare home screen.
inline void MakeReturningPlayer(nlohmann::json& record)
{
    CompleteTutorial(record);
    record["MissionSaveData"]["HasSeenMissionTutorial"] = true;
    record["HasClaimedDailyRewardToday"] = true;
}

} // namespace testing_support
