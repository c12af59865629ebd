#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/services/InterstitialAds.h"

#include <memory>
#include <vector>

// The full-screen ad at breaks in play, on the object "Ads Control", which outlives scene loads.
// The run controller asks for one at every pause toggle, a won level and the end of every run;
// one shows only when the ad service has one loaded, which it paces, and the player can always
// skip or close it.
class Adcontrol : public engine::ComponentOf<Adcontrol> {
public:
    static constexpr const char* OBJECT_NAME = "Ads Control";

    void Start() override;
    // Copies start with nothing loaded.
    Adcontrol() = default;
    Adcontrol(const Adcontrol& other) : engine::ComponentOf<Adcontrol>(other) {}

    void ShowInterstitial();
    void RequestInterstitial();
    bool IsInterstitialLoaded() const { return interstitial_ && interstitial_->IsLoaded(); }
    // The one in the scenes, if any: the run controller's way to it.
    static Adcontrol* Find();

private:
    std::unique_ptr<engine::Interstitial> interstitial_;
    std::vector<engine::Event<>::Subscription> adEvents_;
    engine::Event<const std::string&>::Subscription failedEvent_;
};
