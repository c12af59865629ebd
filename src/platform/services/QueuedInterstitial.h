#pragma once

#include "platform/services/InterstitialAds.h"
#include "platform/services/MainThreadQueue.h"

#include <memory>

namespace engine {

// An interstitial whose load answers on a later frame, filled or "No fill", as an ad network's
// does. Subclasses say whether there is an ad to fill with and how one is shown.
class QueuedInterstitial : public Interstitial {
public:
    explicit QueuedInterstitial(MainThreadQueue& queue) : queue_(queue) {}

    void Load() override;
    bool IsLoaded() const override { return loaded_; }

protected:
    // Asked when a load starts.
    virtual bool HasFill() const = 0;
    // Uses up the loaded ad for one showing; false when none is loaded.
    bool TakeLoaded();
    // The load's answer: filled (Loaded) or not (FailedToLoad "No fill").
    void Answer(bool fill);

    MainThreadQueue& Queue() { return queue_; }
    // Expires with this interstitial, for answers that may arrive after it was dropped.
    std::weak_ptr<int> Alive() const { return alive_; }

private:
    MainThreadQueue& queue_;
    bool loaded_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
