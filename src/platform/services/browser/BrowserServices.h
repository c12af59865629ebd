#pragma once

#include "platform/services/DesktopDevice.h"
#include "platform/services/HouseAds.h"
#include "platform/services/JsonFileKeyValueStore.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/browser/BrowserReachability.h"
#include "platform/services/browser/BrowserUrlOpener.h"
#include "platform/services/browser/FetchWebClient.h"
#include "platform/services/browser/UnavailableNotifications.h"
#include "platform/services/browser/UnavailableSavedGameCloud.h"

#include <filesystem>

namespace engine {

class Preferences;

// The services of the game in a browser page. What keeps files keeps them in the data folder,
// which lives in the browser's storage; what a page cannot do (a synced cloud folder, reminders
// after the tab is closed) answers as unavailable.
class BrowserServices : public PlatformServices {
public:
    BrowserServices(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
                    const Preferences& preferences);
    ~BrowserServices() override;

    WebClient& Web() override { return web_; }
    UrlOpener& Opener() override { return opener_; }
    Reachability& Network() override { return reachability_; }
    Analytics& Events() override { return analytics_; }
    GameServices& Games() override { return games_; }
    SavedGameCloud& SavedGames() override { return savedGames_; }
    CloudKeyValueStore& KeyValueCloud() override { return keyValue_; }
    RewardedAds& Rewarded() override { return ads_; }
    InterstitialAds& Interstitials() override { return ads_; }
    LocalNotifications& Notifications() override { return notifications_; }
    Device& GetDevice() override { return device_; }
    const ServiceSettings& Settings() const override { return settings_; }

    HouseAds& Ads() { return ads_; }
    LocalGameServices& Account() { return games_; }

    void Update(double realSeconds) override;

private:
    ServiceSettings settings_;
    FetchWebClient web_;
    BrowserUrlOpener opener_;
    BrowserReachability reachability_;
    JsonLinesAnalytics analytics_;
    LocalGameServices games_;
    UnavailableSavedGameCloud savedGames_;
    JsonFileKeyValueStore keyValue_;
    HouseAds ads_;
    UnavailableNotifications notifications_;
    DesktopDevice device_;
};

} // namespace engine
