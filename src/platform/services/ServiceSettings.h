#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The platform identifiers and addresses the game's services use, from
// config/services.json under the assets folder. Missing members keep the built-in values.
// A developer or a test may point the game at servers of their own with a second file of the same
// form named by $QUOR_SERVICES_CONFIG; its members win. A player never sets it, and what the game
// accepts from an address does not change with it (the time service still wants https unless the
// server runs on this machine).
struct ServiceSettings {
    static constexpr const char* OVERRIDE_VARIABLE = "QUOR_SERVICES_CONFIG";

    std::string timeServiceUrl = "https://services.quor.example/time/minutes-since-unix-epoch.php";
    std::string adIdLookupUrl = "https://services.quor.example/query/quor-android";
    std::string reachabilityProbeUrl = "http://services.quor.example/";
    std::string androidGameId = "quor-house-android";
    std::string iosGameId = "quor-house-ios";
    std::string interstitialAppId = "quor-house-app";
    std::string interstitialAdUnitId = "quor-house-interstitial";
    std::string packageId = "com.quor.game";
    std::string featuredGamePackageId = "com.quor.glimmerdash";
    std::string facebookPageUrl = "https://quor.example/community";

    static ServiceSettings Load(const std::string& assetsDir);
    // The file named by $QUOR_SERVICES_CONFIG, when it is set. Headless runs, offline otherwise,
    // reach the network when it is: the servers it names are the point of the run.
    static std::optional<std::filesystem::path> OverrideFile();
};

} // namespace engine
