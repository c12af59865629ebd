#pragma once

#include <string>

namespace engine {

// The platform identifiers and addresses the game's services use, from
// config/services.json under the assets folder. Missing members keep the built-in values.
struct ServiceSettings {
    std::string timeServiceUrl = "http://services.quor.example/time/minutes-since-unix-epoch.php";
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
};

} // namespace engine
