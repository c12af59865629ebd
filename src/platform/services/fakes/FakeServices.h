/*
 * Bundles the fakes into one PlatformServices, so game code gets them through the usual accessors
 * while a test reaches the same objects through the fields. Fakes that answer later share one
 * queue, so their answers come out of a single place; the others act at once.
 */
#pragma once

#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAds.h"
#include "platform/services/fakes/FakeDevice.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakeKeyValueStore.h"
#include "platform/services/fakes/FakeNotifications.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/services/fakes/FakeSavedGameCloud.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/services/fakes/FakeWebClient.h"
#include "platform/services/fakes/RecordingAnalytics.h"

namespace engine {

// Every service as a fake, for game tests. The members are public so a test scripts and reads
// them directly; Update (or Queue().Drain()) delivers the answers, as a frame would.
class FakeServices : public PlatformServices {
public:
    WebClient& Web() override { return web; }
    UrlOpener& Opener() override { return opener; }
    Reachability& Network() override { return reachability; }
    Analytics& Events() override { return analytics; }
    GameServices& Games() override { return games; }
    SavedGameCloud& SavedGames() override { return savedGames; }
    CloudKeyValueStore& KeyValueCloud() override { return keyValue; }
    // Rewarded ads and interstitials are two faces of one FakeAds, so a test scripts both through
    // the same member.
    RewardedAds& Rewarded() override { return ads; }
    InterstitialAds& Interstitials() override { return ads; }
    LocalNotifications& Notifications() override { return notifications; }
    Device& GetDevice() override { return device; }
    const ServiceSettings& Settings() const override { return settings; }

    // Game code sees the settings as const, but a test can change them here at any time and the
    // accessor returns the new values.
    ServiceSettings settings;
    // The queue belongs to the base class, which is built before these members and destroyed after
    // them, so the references they hold stay valid throughout their lives.
    FakeWebClient web{queue_};
    FakeUrlOpener opener;
    FakeReachability reachability;
    RecordingAnalytics analytics;
    FakeGameServices games{queue_};
    FakeSavedGameCloud savedGames{queue_};
    FakeKeyValueStore keyValue{queue_};
    FakeAds ads{queue_};
    FakeNotifications notifications;
    FakeDevice device;
};

} // namespace engine
