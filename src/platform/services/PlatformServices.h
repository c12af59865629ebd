#pragma once

#include "platform/services/Analytics.h"
#include "platform/services/CloudKeyValueStore.h"
#include "platform/services/Device.h"
#include "platform/services/GameServices.h"
#include "platform/services/InterstitialAds.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Reachability.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/SavedGameCloud.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/WebClient.h"

namespace engine {

// Every device and online service one game process uses, behind its interface. The frame loop
// calls Update once a frame; that is where all service answers reach the game.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    MainThreadQueue& Queue() { return queue_; }

    virtual WebClient& Web() = 0;
    virtual UrlOpener& Opener() = 0;
    virtual Reachability& Network() = 0;
    virtual Analytics& Events() = 0;
    virtual GameServices& Games() = 0;
    virtual SavedGameCloud& SavedGames() = 0;
    virtual CloudKeyValueStore& KeyValueCloud() = 0;
    virtual RewardedAds& Rewarded() = 0;
    virtual InterstitialAds& Interstitials() = 0;
    virtual LocalNotifications& Notifications() = 0;
    virtual Device& GetDevice() = 0;
    virtual const ServiceSettings& Settings() const = 0;

    // Frame thread, once a frame, with the real (unscaled) seconds since the last call: delivers
    // the answers that arrived and lets the services do their timed work.
    virtual void Update(double realSeconds) { queue_.Drain(); }

protected:
    MainThreadQueue queue_;
};

} // namespace engine
