#pragma once

#include "platform/services/AdPresenter.h"
#include "platform/services/HouseAdPlayback.h"
#include "platform/services/InterstitialAds.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RewardedAds.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The desktop's ads: the game's own cards, played by an in-game overlay for a few seconds with a
// skip button, for both the rewarded and the interstitial roles. A rewarded card reports Finished
// only when it ran to the end and Skipped when the player skipped it. With the inventory switched
// off (a setting) no ad is ever ready, as when an ad network has nothing to fill.
// Interstitials it creates must not outlive it.
class HouseAds : public RewardedAds, public InterstitialAds {
public:
    HouseAds(MainThreadQueue& queue, HouseAdsConfig config, bool inventoryAvailable = true);
    ~HouseAds() override;

    // The overlay that draws the cards; without one a card still plays, unseen (headless runs).
    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdPresenter* Presenter() const { return presenter_; }
    void SetInventoryAvailable(bool available) { inventory_ = available; }
    bool InventoryAvailable() const { return inventory_; }

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsSupported() const override { return true; }
    // The two roles start apart, as two ad services would: each with its own id.
    bool IsInitialized() const override { return initialized_; }
    bool InterstitialsInitialized() const { return interstitialsInitialized_; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, ResultCallback done) override;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;

    // Frame thread, once a frame, with the real time that passed.
    void Update(double realSeconds);

    bool IsShowing() const { return playback_ != nullptr; }
    HouseAdPlayback* CurrentPlayback() { return playback_.get(); }

    // Starts a card; `ended` runs once, on the frame thread, with how it ended. False when a card
    // is already playing or there is nothing to show.
    bool Play(HouseAdPlayback::EndCallback ended);
    bool CanPlay() const;

    MainThreadQueue& Queue() { return queue_; }
    // Runs `fill` in the first update once the pace allows another interstitial, unless the
    // interstitial behind `interstitial` is gone by then.
    void FillWhenDue(std::weak_ptr<int> interstitial, std::function<void()> fill);

private:
    class HouseInterstitial;

    MainThreadQueue& queue_;
    HouseAdsConfig config_;
    bool inventory_;
    bool initialized_ = false;
    bool interstitialsInitialized_ = false;
    AdPresenter* presenter_ = nullptr;
    std::size_t nextCard_ = 0;
    std::unique_ptr<HouseAdPlayback> playback_;
    std::unique_ptr<HouseAdPlayback> ended_; // kept until the frame after it ended, as its
                                             // skip button may still be on the call stack
    double clock_ = 0;                       // real seconds since the service started
    double interstitialDueAt_ = 0;           // on that clock
    std::vector<std::pair<std::weak_ptr<int>, std::function<void()>>> dueFills_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
