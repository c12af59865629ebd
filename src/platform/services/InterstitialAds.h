#pragma once

#include "platform/Event.h"

#include <memory>
#include <string>

namespace engine {

// One full-screen ad shown at a break in play. Events arrive on the frame thread.
class Interstitial {
public:
    virtual ~Interstitial() = default;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it if loaded; an interstitial is shown once, then a new one is created and loaded.
    virtual void Show() = 0;

    Event<> Loaded;
    Event<const std::string&> FailedToLoad; // the reason
    Event<> Opened;
    Event<> Closed;
    Event<> LeftApplication;
};

class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};

} // namespace engine
