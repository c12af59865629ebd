#pragma once

#include "platform/Component.h"
#include "platform/services/AdPresenter.h"

namespace engine {

class Button;
class Engine;
class HouseAds;
class RectTransform;
class Text;

// The in-game overlay that plays a house ad: the card's title and text on a panel over the dimmed
// game, a bar that fills while the card runs, the seconds left, and a skip button. It lives on
// its own canvas in the persistent scene and is shown only while a card plays.
class HouseAdOverlay : public ComponentOf<HouseAdOverlay>, public AdPresenter {
public:
    // Builds the overlay and makes it the presenter of `ads`.
    static HouseAdOverlay& Create(Engine& engine, HouseAds& ads);

    // AdPresenter.
    void Present(HouseAdPlayback& playback) override;
    void Dismiss() override;

    // Each frame while a card plays: the bar and the seconds left follow the card's clock.
    void Update() override;
    // Stops presenting for `ads`, which outlives the overlay.
    void OnDestroy() override;
    // Forgets the service, which is about to go away before the overlay does.
    void Detach();

    // The skip button, as a player presses it.
    void Skip();
    bool IsShowing() const { return playback_ != nullptr; }

    Text* title = nullptr;
    Text* body = nullptr;
    Text* remaining = nullptr;
    RectTransform* progressFill = nullptr;
    Button* skipButton = nullptr;

private:
    HouseAds* ads_ = nullptr;
    HouseAdPlayback* playback_ = nullptr;
};

} // namespace engine
