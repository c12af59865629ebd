/*
 * Wires up the services for a browser page from the data folder, the assets folder and the
 * player's preferences. Services that answer later share one queue, which Update drains each time
 * it is called.
 */
#include "platform/services/browser/BrowserServices.h"

#include "platform/Preferences.h"

namespace engine {

// The interstitial interval from the preferences is applied on top of the loaded ads config. House
// ads are on by default, and a stored 0 turns them off.
BrowserServices::BrowserServices(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
                                 const Preferences& preferences)
    : settings_(ServiceSettings::Load(assetsDir.string())), web_(queue_, WebClientLimits{}), analytics_(dataDir),
      games_(dataDir, queue_, GameServicesConfig::Load(assetsDir.string()), "Player"), savedGames_(queue_),
      // No cloud reaches a page; the store is kept with the player's other data.
      keyValue_(dataDir / "keyvalue.json", queue_),
      ads_(queue_,
           HouseAdsConfig::Load(assetsDir.string())
               .WithInterstitialInterval(HouseAdsConfig::InterstitialIntervalPreference(preferences)),
           preferences.GetInt("house-ads", 1) != 0)
{}

BrowserServices::~BrowserServices() = default;

void BrowserServices::Update(double realSeconds)
{
    // Waiting answers are delivered before the ads' time advances.
    queue_.Drain();
    ads_.Update(realSeconds);
}

} // namespace engine
