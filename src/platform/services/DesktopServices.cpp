/*
 * Builds the desktop's services from one set of options and drives them from the frame loop. The
 * services share the inherited queue_, which Update drains first, so finished work reaches its
 * callbacks before ads and polls advance. Slower chores run on two timers that add up real
 * seconds. In offline mode the same objects exist, but with a web client that makes no requests
 * and with empty commands.
 */
#include "platform/services/DesktopServices.h"

#include "platform/Preferences.h"
#include "platform/services/OfflineWebClient.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr double FILE_POLL_SECONDS = 0.5; // outside changes and due notifications
constexpr double PROBE_SECONDS = 60.0;

std::unique_ptr<WebClient> MakeWebClient(MainThreadQueue& queue, const DesktopServicesOptions& options)
{
    // Offline, no CurlWebClient is made, so the curl library is not loaded either.
    if (options.offline)
        return std::make_unique<OfflineWebClient>(queue);
    return std::make_unique<CurlWebClient>(queue, options.webLimits);
}

// Both clouds live in the one folder the player may keep synced.
std::filesystem::path CloudFolder(const DesktopServicesOptions& options)
{
    return options.cloudFolder.empty() ? FolderSavedGameCloud::DefaultFolder(options.dataDir) : options.cloudFolder;
}

std::string PlayerName()
{
    const char* user = std::getenv("USER");
    // USER may be unset or empty, for example under a service manager.
    return user && *user ? user : "Player";
}

} // namespace

DesktopServicesOptions DesktopServicesOptions::FromPreferences(std::filesystem::path dataDir,
                                                               std::filesystem::path assetsDir,
                                                               const Preferences& preferences)
{
    DesktopServicesOptions options;
    options.dataDir = std::move(dataDir);
    options.assetsDir = std::move(assetsDir);
    // An empty path makes CloudFolder fall back to the default folder under dataDir.
    options.cloudFolder = preferences.GetString("cloud-folder");
    options.adInventory = preferences.GetInt("house-ads", 1) != 0;
    options.interstitialInterval = HouseAdsConfig::InterstitialIntervalPreference(preferences);
    return options;
}

// Members are built in the order the class declares them, not the order written here.
// reachability_ uses settings_ and *web_, and the sign-in check of savedGames_ reads games_, so
// those must stay declared earlier.
DesktopServices::DesktopServices(const DesktopServicesOptions& options)
    : settings_(ServiceSettings::Load(options.assetsDir.string())), web_(MakeWebClient(queue_, options)),
      opener_(options.offline ? std::string() : options.openerCommand),
      reachability_(std::make_unique<ProbeReachability>(
          *web_, options.probeReachability && !options.offline ? settings_.reachabilityProbeUrl : std::string(),
          !options.offline)),
      analytics_(options.dataDir),
      games_(options.dataDir, queue_, GameServicesConfig::Load(options.assetsDir.string()), PlayerName()),
      savedGames_(CloudFolder(options), queue_, [this] { return games_.IsSignedIn(); }),
      keyValue_(CloudFolder(options) / "keyvalue.json", queue_),
      ads_(queue_,
           HouseAdsConfig::Load(options.assetsDir.string()).WithInterstitialInterval(options.interstitialInterval),
           options.adInventory),
      notifications_(options.dataDir, options.offline ? std::string() : options.notificationCommand)
{
    // The first probe goes out at once; Update would not send one until PROBE_SECONDS had passed.
    reachability_->Probe();
}

DesktopServices::~DesktopServices() = default;

void DesktopServices::Update(double realSeconds)
{
    queue_.Drain();
    ads_.Update(realSeconds);

    sinceFilePoll_ += realSeconds;
    if (sinceFilePoll_ >= FILE_POLL_SECONDS) {
        // Reset to zero instead of subtracting the interval, so a 3 second stall causes one poll,
        // not six in a row.
        sinceFilePoll_ = 0;
        keyValue_.Poll();
        notifications_.Poll();
        opener_.ReapFinished();
    }
    sinceProbe_ += realSeconds;
    if (sinceProbe_ >= PROBE_SECONDS) {
        sinceProbe_ = 0;
        reachability_->Probe();
    }
}

} // namespace engine
