#pragma once

#include "missions/framework/MissionPool.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace Tallowby::Missions {

// Builds mission pools from their JSON assets. Every problem throws a MissionAssetError whose
// message names the file and the field ("Missions/MissionPools/05_Easy: Missions[2].Requirement:
// must be at least 1").
class MissionPoolReader {
public:
    // The asset's text; fileName names it in error messages.
    static std::unique_ptr<MissionPool> ReadPool(std::string_view jsonText, const std::string& fileName);

private:
    static std::unique_ptr<MissionBase> ReadMission(MissionAssetNode& node);
    static void ReadRewards(MissionAssetNode& mission, MissionRewards& rewards);
};

// Loads pool assets by resource path without extension ("Missions/MissionPools/01_Introductory1"),
// from the engine's resource store or from a folder of assets. A missing or malformed asset is
// logged and yields null, which leaves the controller's slot for it empty.
class MissionPoolAssets {
public:
    using TextSource = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    explicit MissionPoolAssets(const engine::Resources& resources);
    explicit MissionPoolAssets(std::filesystem::path assetsRoot);

    std::shared_ptr<const MissionPool> Load(const std::string& resourcePath) const;
    // The loader a MissionController takes.
    std::function<std::shared_ptr<const MissionPool>(const std::string&)> Loader() const;

private:
    TextSource readText;
};

} // namespace Tallowby::Missions
