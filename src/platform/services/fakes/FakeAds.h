#pragma once

#include "platform/services/InterstitialAds.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RewardedAds.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace engine {

// Scriptable ads: which placements are ready, what the next shows end with (or an ad that stays
// on screen until the test ends it), and whether interstitials fill.
class FakeAds : public RewardedAds, public InterstitialAds {
public:
    explicit FakeAds(MainThreadQueue& queue) : queue_(queue) {}

    // Rewarded.
    void Initialize(const std::string& gameId, bool testMode) override
    {
        initializedWith.push_back(gameId);
        initialized = true;
    }
    bool IsSupported() const override { return supported; }
    bool IsInitialized() const override { return initialized; }
    bool IsReady(const std::string& placement) const override
    {
        return !showing_ && readyPlacements.contains(placement);
    }
    void Show(const std::string& placement, ResultCallback done) override;
    // Ends the ad on screen (one shown while `results` was empty).
    void EndShowing(ShowResult result);
    bool IsShowing() const { return static_cast<bool>(showing_); }

    // Interstitial.
    void Initialize(const std::string& appId) override { interstitialAppId = appId; }
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;

    bool supported = true;
    bool initialized = false;
    std::set<std::string> readyPlacements;
    std::deque<ShowResult> results; // answers of the next shows, in order
    std::vector<std::string> shownPlacements;
    std::vector<std::string> initializedWith;

    bool interstitialsFill = true;
    std::string interstitialAppId;
    std::vector<std::string> createdInterstitials;
    int interstitialsShown = 0;

    MainThreadQueue& Queue() { return queue_; }

private:
    void Answer(ResultCallback done, ShowResult result);

    MainThreadQueue& queue_;
    ResultCallback showing_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
