#pragma once

#include "shared/LevelSetIdentifier.h"
#include "world/LevelRewards.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

// An authored level set ("LevelSets/Classic", "LevelSets/Wastelands"): how its scenes are named,
// how many levels it has, how it looks in the menus and what each level pays the first time.
class LevelSet {
public:
    static constexpr const char* PATH_TO_LEVEL_SETS = "LevelSets/";

    // The set's asset, loaded once and kept; none (and an error line) when the asset is missing
    // or unreadable.
    static const LevelSet* GetLevelSet(LevelSetIdentifier setID);
    // Every set found under "LevelSets", in identifier order.
    static std::vector<const LevelSet*> GetAllLevelSets();
    static const char* IdentifierName(LevelSetIdentifier id);

    // Throws std::runtime_error naming the field at fault.
    static LevelSet FromJson(const nlohmann::json& asset);

    LevelSetIdentifier Identifier() const { return identifier; }
    const std::string& SceneNamePrefix() const { return sceneNamePrefix; }
    int NumberOfLevels() const { return numberOfLevels; }
    const std::string& LocalizedNameKey() const { return localizedNameKey; }
    // Resource path of the menu logo sprite.
    const std::string& Logo() const { return logo; }
    // Resource path of the set's LevelAmbience asset.
    const std::string& Ambience() const { return ambienceConfiguration; }
    const std::vector<LevelRewards>& Rewards() const { return levelRewards; }
    // Built from the reward rows on first use; keyed by 1-based level number.
    const std::map<int, int>& LevelCoinRewards() const;
    const std::map<int, ChestType>& LevelChestRewards() const;

private:
    LevelSetIdentifier identifier = LevelSetIdentifier::Classic;
    std::string sceneNamePrefix;
    int numberOfLevels = 0;
    std::string localizedNameKey;
    std::string logo;
    std::string ambienceConfiguration;
    std::vector<LevelRewards> levelRewards;
    mutable std::optional<std::map<int, int>> levelCoinRewards;
    mutable std::optional<std::map<int, ChestType>> levelChestRewards;
};
