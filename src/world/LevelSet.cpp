#include "world/LevelSet.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr LevelSetIdentifier ALL_SETS[] = {LevelSetIdentifier::Classic, LevelSetIdentifier::Wastelands};

std::filesystem::path AssetRoot()
{
    const char* fromEnvironment = std::getenv("QUOR_ASSETS");
    return fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment) : "assets";
}

// The resource store's JSON text of an asset path without extension.
std::optional<nlohmann::json> LoadAssetJson(const std::string& path)
{
    auto text = engine::FileIO::ReadFile(AssetRoot() / (path + ".json"));
    if (!text)
        return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("[LevelSet] " + path + " is not valid JSON");
        return std::nullopt;
    }
    return json;
}

template <class T>
T Field(const nlohmann::json& asset, const char* name, T fallback)
{
    auto it = asset.find(name);
    if (it == asset.end())
        return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("field '") + name + "' has the wrong type");
    }
}

LevelRewards RewardFromJson(const nlohmann::json& row)
{
    if (!row.is_object())
        throw std::runtime_error("a levelRewards row is not an object");
    LevelRewards reward;
    reward.LevelIndex = Field(row, "LevelIndex", 0);
    reward.CoinsRewarded = Field(row, "CoinsRewarded", 0);
    reward.AwardChest = Field(row, "AwardChest", false);
    int tier = Field(row, "ChestTier", 0);
    if (tier < 0 || tier > static_cast<int>(ChestType::GOLD))
        throw std::runtime_error("ChestTier " + std::to_string(tier) + " is not a chest type");
    reward.ChestTier = static_cast<ChestType>(tier);
    return reward;
}

} // namespace

const char* LevelSet::IdentifierName(LevelSetIdentifier id)
{
    switch (id) {
    case LevelSetIdentifier::Classic: return "Classic";
    case LevelSetIdentifier::Wastelands: return "Wastelands";
    }
    return "Unknown";
}

LevelSet LevelSet::FromJson(const nlohmann::json& asset)
{
    if (!asset.is_object())
        throw std::runtime_error("a level set asset must be a JSON object");
    LevelSet set;
    int id = Field(asset, "identifier", 0);
    if (id < 0 || id > static_cast<int>(LevelSetIdentifier::Wastelands))
        throw std::runtime_error("identifier " + std::to_string(id) + " is not a level set");
    set.identifier = static_cast<LevelSetIdentifier>(id);
    set.sceneNamePrefix = Field<std::string>(asset, "sceneNamePrefix", "");
    set.numberOfLevels = Field(asset, "numberOfLevels", 0);
    if (set.numberOfLevels < 0)
        throw std::runtime_error("numberOfLevels is negative");
    set.localizedNameKey = Field<std::string>(asset, "localizedNameKey", "");
    set.logo = Field<std::string>(asset, "logo", "");
    set.ambienceConfiguration = Field<std::string>(asset, "ambienceConfiguration", "");
    if (auto rows = asset.find("levelRewards"); rows != asset.end()) {
        if (!rows->is_array())
            throw std::runtime_error("levelRewards is not an array");
        for (const auto& row : *rows)
            set.levelRewards.push_back(RewardFromJson(row));
    }
    return set;
}

const LevelSet* LevelSet::GetLevelSet(LevelSetIdentifier setID)
{
    // Assets load once and live as long as the program, as the resource store keeps them.
    static std::map<LevelSetIdentifier, std::unique_ptr<LevelSet>> loaded;
    if (auto it = loaded.find(setID); it != loaded.end())
        return it->second.get();

    const std::string name = IdentifierName(setID);
    auto asset = LoadAssetJson(PATH_TO_LEVEL_SETS + name);
    if (!asset) {
        engine::Log::Error("[LevelSet] No Level Set Exists With Identifier " + name);
        return nullptr;
    }
    try {
        auto set = std::make_unique<LevelSet>(FromJson(*asset));
        if (set->Identifier() != setID)
            throw std::runtime_error("the asset names another identifier");
        return loaded.emplace(setID, std::move(set)).first->second.get();
    } catch (const std::exception& e) {
        engine::Log::Error("[LevelSet] " + std::string(PATH_TO_LEVEL_SETS) + name + ": " + e.what());
        return nullptr;
    }
}

std::vector<const LevelSet*> LevelSet::GetAllLevelSets()
{
    std::vector<const LevelSet*> sets;
    for (auto id : ALL_SETS) {
        std::error_code ec;
        if (!std::filesystem::exists(AssetRoot() / (std::string(PATH_TO_LEVEL_SETS) + IdentifierName(id) + ".json"), ec))
            continue;
        if (const LevelSet* set = GetLevelSet(id))
            sets.push_back(set);
    }
    return sets;
}

const std::map<int, int>& LevelSet::LevelCoinRewards() const
{
    if (!levelCoinRewards)
        levelCoinRewards = LevelRewards::GetLevelCoinRewards(levelRewards);
    return *levelCoinRewards;
}

const std::map<int, ChestType>& LevelSet::LevelChestRewards() const
{
    if (!levelChestRewards)
        levelChestRewards = LevelRewards::GetLevelChestRewards(levelRewards);
    return *levelChestRewards;
}
