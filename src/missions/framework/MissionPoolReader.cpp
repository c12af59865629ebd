/*
 * Turns the JSON text of a mission pool into a MissionPool and offers this as a loader. Load
 * fetches the text by resource path and passes it to ReadPool, which builds the missions one by
 * one through ReadMission and their payouts through ReadRewards. Fields are read into objects that
 * already hold their defaults, and the pool, mission and rewards nodes are each checked for
 * unknown fields after their last read. Asset errors travel up as MissionAssetError and stop at
 * Load, which logs them and returns null.
 */
#include "missions/framework/MissionPoolReader.h"

#include "missions/framework/MissionTypes.h"
#include "platform/FileIO.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Tallowby::Missions {

std::unique_ptr<MissionPool> MissionPoolReader::ReadPool(std::string_view jsonText, const std::string& fileName)
{
    nlohmann::json document;
    try {
        document = engine::JsonText::Parse(jsonText);
    } catch (const nlohmann::json::parse_error& error) {
        // Rethrown as MissionAssetError because Load catches only that type; a parse_error would
        // escape to its caller.
        throw MissionAssetError(fileName + ": not valid JSON: " + error.what());
    }
    MissionAssetNode node(document, fileName, "");
    auto pool = std::make_unique<MissionPool>();
    node.Read("UniqueID", pool->UniqueID);
    node.Read("Repeatable", pool->Repeatable);
    node.Read("CanSkipMissions", pool->CanSkipMissions);
    node.Read("CostToSkipOneMission", pool->CostToSkipOneMission);
    if (pool->CostToSkipOneMission < 0)
        node.Fail("CostToSkipOneMission", "must not be negative");
    // Starts empty for each pool, so an id may recur in another pool but not twice in this one.
    std::set<std::string> ids;
    for (MissionAssetNode& missionNode : node.ObjectArray("Missions")) {
        std::unique_ptr<MissionBase> mission = ReadMission(missionNode);
        if (!ids.insert(mission->UniqueID).second)
            missionNode.Fail("UniqueID", "\"" + mission->UniqueID + "\" is used by another mission of the pool");
        // Appending in asset order fixes the mission's index, so reordering entries in the JSON
        // would attach saved progress to other missions.
        pool->Missions.push_back(std::move(mission));
    }
    node.ExpectNoOtherFields();
    return pool;
}

std::unique_ptr<MissionBase> MissionPoolReader::ReadMission(MissionAssetNode& node)
{
    // The type is read first because it decides which class receives the later reads.
    std::string typeName;
    node.Read("Type", typeName);
    std::unique_ptr<MissionBase> mission = CreateMissionOfType(typeName);
    if (mission == nullptr)
        node.Fail("Type", typeName.empty() ? "missing" : "\"" + typeName + "\" is not a mission type");
    node.Read("UniqueID", mission->UniqueID);
    if (mission->UniqueID.empty())
        node.Fail("UniqueID", "missing");
    node.Read("Icon", mission->_Icon);
    node.Read("AlternativeIcon", mission->_AlternativeIcon);
    node.Read("Objective", mission->Objective);
    node.Read("Requirement", mission->Requirement);
    if (mission->Requirement < 1)
        node.Fail("Requirement", "must be at least 1");
    mission->ResetTriggers.Read(node, "ResetTriggers");
    if (auto conditions = node.Object("Conditions"))
        mission->Conditions.Read(*conditions);
    ReadRewards(node, mission->Rewards);
    if (auto settings = node.Object("OtherSettings"))
        mission->OtherSettings.Read(*settings);
    // The concrete type takes its own fields from the same node, so this has to come before the
    // check for leftover fields.
    mission->ReadParameters(node);
    node.ExpectNoOtherFields();
    return mission;
}

void MissionPoolReader::ReadRewards(MissionAssetNode& mission, MissionRewards& rewards)
{
    // Without a Rewards object the mission keeps its defaults of 0 coins and no gear.
    auto node = mission.Object("Rewards");
    if (!node)
        return;
    node->Read("CoinReward", rewards.CoinReward);
    if (rewards.CoinReward < 0)
        node->Fail("CoinReward", "must not be negative");
    node->Read("GearRewards", rewards.GearRewards);
    node->ExpectNoOtherFields();
}

// Captures resources by reference, so it must outlive this object and any loader obtained from it.
MissionPoolAssets::MissionPoolAssets(const engine::Resources& resources)
    : readText([&resources](const std::string& path) { return resources.LoadText(path, {".json"}); })
{}

MissionPoolAssets::MissionPoolAssets(std::filesystem::path assetsRoot)
    : readText([root = std::move(assetsRoot)](const std::string& path) {
          return engine::FileIO::ReadFile(root / (path + ".json"));
      })
{}

std::function<std::shared_ptr<const MissionPool>(const std::string&)> MissionPoolAssets::Loader() const
{
    // Captures a copy of this object, so the loader stays usable after the original is gone.
    return [self = *this](const std::string& path) { return self.Load(path); };
}

std::shared_ptr<const MissionPool> MissionPoolAssets::Load(const std::string& resourcePath) const
{
    const std::optional<std::string> text = readText(resourcePath);
    if (!text) {
        engine::Log::Error("[MissionController] Mission pool asset not found: " + resourcePath);
        return nullptr;
    }
    try {
        return MissionPoolReader::ReadPool(*text, resourcePath);
    } catch (const MissionAssetError& error) {
        engine::Log::Error(std::string("[MissionController] Mission pool could not be loaded: ") + error.what());
        return nullptr;
    }
}

} // namespace Tallowby::Missions
