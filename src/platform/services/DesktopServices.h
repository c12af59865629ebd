#pragma once

#include "platform/services/CurlWebClient.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/FolderSavedGameCloud.h"
#include "platform/services/HouseAds.h"
#include "platform/services/JsonFileKeyValueStore.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ProbeReachability.h"

#include <filesystem>
#include <optional>

namespace engine {

class Preferences;

struct DesktopServicesOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::filesystem::path cloudFolder; // empty: "cloud" in the data folder
    bool adInventory = true;
    std::optional<double> interstitialInterval; // seconds; the shipped pace when unset
    std::string openerCommand = "xdg-open";
    std::string notificationCommand = "notify-send";
    WebClientLimits webLimits;
    bool probeReachability = true; // off in tests, which reach nothing but the loopback address
    // No network and no helper programs: GETs fail, the internet reads unreachable, addresses and
    // due notifications are only logged. For headless runs, which must be reproducible.
    bool offline = false;

    // Reads the player's settings from the preferences: "cloud-folder" (a path; the synced
    // folder to keep cloud saves in) and "house-ads" (0 switches the ad inventory off).
    static DesktopServicesOptions FromPreferences(std::filesystem::path dataDir, std::filesystem::path assetsDir,
                                                  const Preferences& preferences);
};

// The real services of the desktop game, all kept in the data folder.
class DesktopServices : public PlatformServices {
public:
    explicit DesktopServices(const DesktopServicesOptions& options);
    ~DesktopServices() override;

    WebClient& Web() override { return *web_; }
    UrlOpener& Opener() override { return opener_; }
    Reachability& Network() override { return *reachability_; }
    Analytics& Events() override { return analytics_; }
    GameServices& Games() override { return games_; }
    SavedGameCloud& SavedGames() override { return savedGames_; }
    CloudKeyValueStore& KeyValueCloud() override { return keyValue_; }
    RewardedAds& Rewarded() override { return ads_; }
    InterstitialAds& Interstitials() override { return ads_; }
    LocalNotifications& Notifications() override { return notifications_; }
    Device& GetDevice() override { return device_; }
    const ServiceSettings& Settings() const override { return settings_; }

    // The concrete services, for wiring the overlays that draw them.
    HouseAds& Ads() { return ads_; }
    LocalGameServices& Account() { return games_; }

    void Update(double realSeconds) override;

private:
    ServiceSettings settings_;
    std::unique_ptr<WebClient> web_;
    DesktopUrlOpener opener_;
    std::unique_ptr<ProbeReachability> reachability_;
    JsonLinesAnalytics analytics_;
    LocalGameServices games_;
    FolderSavedGameCloud savedGames_;
    JsonFileKeyValueStore keyValue_;
    HouseAds ads_;
    DesktopNotifications notifications_;
    DesktopDevice device_;

    double sinceFilePoll_ = 0;
    double sinceProbe_ = 0;
};

} // namespace engine
