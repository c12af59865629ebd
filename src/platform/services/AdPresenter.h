#pragma once

#include "platform/services/HouseAdCard.h"

namespace engine {

class HouseAdPlayback;

// What draws a house ad: the in-game overlay on the desktop, nothing in headless runs. The ad's
// logic (clock, skip, result) stays in HouseAds; the presenter only shows it and forwards the
// skip button.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Called when a card starts playing; `playback` lives until Dismiss and tells the elapsed
    // share and takes the skip.
    virtual void Present(HouseAdPlayback& playback) = 0;
    // Called when the card has ended, whichever way.
    virtual void Dismiss() = 0;
};

} // namespace engine
