#include "platform/services/ServiceSettings.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

ServiceSettings ServiceSettings::Load(const std::string& assetsDir)
{
    const std::string file = assetsDir + "/config/services.json";
    ServiceSettings settings;
    const auto text = FileIO::ReadFile(file);
    if (!text)
        return settings;
    try {
        const auto json = nlohmann::json::parse(*text);
        auto read = [&](const char* name, std::string& into) { into = json.value(name, into); };
        read("timeServiceUrl", settings.timeServiceUrl);
        read("adIdLookupUrl", settings.adIdLookupUrl);
        read("reachabilityProbeUrl", settings.reachabilityProbeUrl);
        read("androidGameId", settings.androidGameId);
        read("iosGameId", settings.iosGameId);
        read("interstitialAppId", settings.interstitialAppId);
        read("interstitialAdUnitId", settings.interstitialAdUnitId);
        read("packageId", settings.packageId);
        read("featuredGamePackageId", settings.featuredGamePackageId);
        read("facebookPageUrl", settings.facebookPageUrl);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("[ServiceSettings] Cannot read " + file + ": " + e.what());
        return ServiceSettings{};
    }
    return settings;
}

} // namespace engine
