/*
 * Builds the service settings in layers: the built-in values, then the JSON file in the assets
 * folder, then the file named by the environment variable. Both files go through the same reader,
 * which writes into one struct, so a later layer replaces just the members it names.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace engine {

namespace {

// Reads the members a settings file has over `settings`; false (logged) when it cannot be read.
bool ReadInto(const std::string& file, ServiceSettings& settings)
{
    const auto text = FileIO::ReadFile(file);
    // No text to read is not an error: the settings stay as they were.
    if (!text)
        return true;
    try {
        const auto json = nlohmann::json::parse(*text);
        // The current value is passed as the default, so an absent member changes nothing. A
        // member that is not a string throws, as does a document that is not an object, and both
        // end in the catch below.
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
        return false;
    }
    return true;
}

} // namespace

ServiceSettings ServiceSettings::Load(const std::string& assetsDir)
{
    ServiceSettings settings;
    // Members read before an error are already in the struct, so a fresh one is returned instead
    // of a half-filled mix.
    if (!ReadInto(assetsDir + "/config/services.json", settings))
        return ServiceSettings{};
    if (auto file = OverrideFile()) {
        Log::Warning("[ServiceSettings] Service addresses from " + file->string() + " ($" + OVERRIDE_VARIABLE + ")");
        // Read second into the same struct, so its members win over the assets file's.
        ReadInto(file->string(), settings);
    }
    return settings;
}

std::optional<std::filesystem::path> ServiceSettings::OverrideFile()
{
    const char* file = std::getenv(OVERRIDE_VARIABLE);
    // A variable that is set but empty counts as not set.
    if (!file || !*file)
        return std::nullopt;
    return std::filesystem::path(file);
}

} // namespace engine
