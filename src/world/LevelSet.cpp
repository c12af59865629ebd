/*
 * Loads level sets from JSON assets and keeps each parsed set for later callers. GetLevelSet
 * builds a path from the identifier's name and GetAllLevelSets lists the folder; both then go
 * through LoadLevelSet, which looks in the cache, reads the asset and passes it to FromJson.
 * FromJson and its helpers report bad data by throwing, and LoadLevelSet turns that into a log
 * line and a null pointer, so one bad asset does not hide the others. The cache owns the sets, so
 * callers must not delete the pointers they get.
 */
#include "world/LevelSet.h"

#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// Without an engine (tools, unit tests) the assets are read from $QUOR_ASSETS or ./assets.
std::filesystem::path FallbackAssetRoot()
{
    // A variable that is set but empty counts as unset.
    const char* fromEnvironment = std::getenv("QUOR_ASSETS");
    return fromEnvironment && *fromEnvironment ? std::filesystem::path(fromEnvironment) : "assets";
}

// The parsed asset at a resource path; none when it does not exist. Throws when it is not JSON.
std::optional<nlohmann::json> LoadAssetJson(const std::string& path)
{
    if (engine::Engine::HasCurrent())
        return engine::Engine::Current().resources().LoadJson(path);
    auto text = engine::FileIO::ReadFile(FallbackAssetRoot() / (path + ".json"));
    if (!text)
        return std::nullopt;
    return engine::JsonText::Parse(*text);
}

std::vector<std::string> ListAssets(const std::string& folder)
{
    if (engine::Engine::HasCurrent())
        return engine::Engine::Current().resources().ListAll(folder);
    std::vector<std::string> paths;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    // "Classic.json" is listed as "LevelSets/Classic", because LoadAssetJson adds the extension
    // itself.
    for (const auto& entry : std::filesystem::directory_iterator(FallbackAssetRoot() / folder, ec))
        if (entry.path().extension() == ".json")
            paths.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same list on every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Loaded sets live as long as the resource store that read them.
std::unordered_map<std::string, std::shared_ptr<LevelSet>>& LoadedSets()
{
    static std::unordered_map<std::string, std::shared_ptr<LevelSet>> withoutEngine;
    return engine::Engine::HasCurrent() ? engine::Engine::Current().resources().Cache<LevelSet>() : withoutEngine;
}

// The set at a resource path, loaded once; none (logged) when it is missing or malformed.
const LevelSet* LoadLevelSet(const std::string& path)
{
    auto& loaded = LoadedSets();
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    try {
        auto asset = LoadAssetJson(path);
        if (!asset)
            return nullptr;
        auto set = std::make_shared<LevelSet>(LevelSet::FromJson(*asset));
        // Only successful loads are stored, so a failed path is read again on the next request.
        // The set sits behind a shared_ptr, so pointers handed out earlier stay valid as the map
        // grows.
        return loaded.emplace(path, std::move(set)).first->second.get();
    } catch (const std::exception& e) {
        engine::Log::Error("[LevelSet] " + path + ": " + e.what());
        return nullptr;
    }
}

// T is deduced from the fallback. String fields therefore spell out Field<std::string>, since a
// bare "" would deduce const char*.
template <class T> T Field(const nlohmann::json& asset, const char* name, T fallback)
{
    auto it = asset.find(name);
    if (it == asset.end())
        return fallback;
    // Only an absent field gets the fallback; one that is present with the wrong type, null
    // included, is an error. It is thrown again here so that the message names the field.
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
    // Checked while still an int, because the cast itself would accept a number that matches no
    // chest type.
    if (tier < 0 || tier > static_cast<int>(ChestType::GOLD))
        throw std::runtime_error("ChestTier " + std::to_string(tier) + " is not a chest type");
    reward.ChestTier = static_cast<ChestType>(tier);
    return reward;
}

} // namespace

const char* LevelSet::IdentifierName(LevelSetIdentifier id)
{
    // The fallback keeps null from callers such as GetLevelSet, which builds a std::string from
    // the result.
    const char* name = LevelSetName(id);
    return name ? name : "Unknown";
}

LevelSet LevelSet::FromJson(const nlohmann::json& asset)
{
    if (!asset.is_object())
        throw std::runtime_error("a level set asset must be a JSON object");
    LevelSet set;
    int id = Field(asset, "identifier", 0);
    // An absent identifier was read as 0. The upper bound is Wastelands, so an identifier added
    // after it in the enum is rejected until this bound moves.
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
        // One bad row throws and so rejects the whole set.
        for (const auto& row : *rows)
            set.levelRewards.push_back(RewardFromJson(row));
    }
    return set;
}

const LevelSet* LevelSet::GetLevelSet(LevelSetIdentifier setID)
{
    const std::string name = IdentifierName(setID);
    const LevelSet* set = LoadLevelSet(PATH_TO_LEVEL_SETS + name);
    // The path comes from the requested identifier, but the asset states its own. If the
    // Wastelands path holds a set that says Classic, the caller gets null rather than the wrong
    // levels.
    if (set && set->Identifier() != setID) {
        engine::Log::Error("[LevelSet] " + std::string(PATH_TO_LEVEL_SETS) + name + " names another identifier");
        set = nullptr;
    }
    // A mismatch ends up here too, so it logs both lines.
    if (!set)
        engine::Log::Error("[LevelSet] No Level Set Exists With Identifier " + name);
    return set;
}

std::vector<const LevelSet*> LevelSet::GetAllLevelSets()
{
    std::vector<const LevelSet*> sets;
    for (const std::string& path : ListAssets("LevelSets"))
        if (const LevelSet* set = LoadLevelSet(path))
            sets.push_back(set);
    // Stable, so sets that share an identifier keep the order in which they were listed.
    std::stable_sort(sets.begin(), sets.end(),
                     [](const LevelSet* a, const LevelSet* b) { return a->Identifier() < b->Identifier(); });
    return sets;
}

const std::map<int, int>& LevelSet::LevelCoinRewards() const
{
    // The optional tells "not built yet" from "built but empty", so a set without rewards builds
    // its table once as well. The returned reference points into this set and must not outlive it.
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
