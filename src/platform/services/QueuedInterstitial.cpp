/*
 * Answers an interstitial load through the main-thread queue, so Load returns before either event
 * fires.
 */
#include "platform/services/QueuedInterstitial.h"

namespace engine {

void QueuedInterstitial::Load()
{
    // The fill is decided when the load starts, not when the answer is delivered.
    const bool fill = HasFill();
    queue_.Post(alive_, [this, fill] { Answer(fill); });
}

void QueuedInterstitial::Answer(bool fill)
{
    // Set before the event, so a Loaded handler can already take the ad.
    loaded_ = fill;
    if (fill)
        Loaded.Invoke();
    else
        FailedToLoad.Invoke("No fill");
}

// Reading clears the flag, so one load pays for one showing at most.
bool QueuedInterstitial::TakeLoaded() { return std::exchange(loaded_, false); }

} // namespace engine
