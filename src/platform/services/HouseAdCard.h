#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Preferences;

// One of the game's own "ads": a card promoting something in the game itself.
struct HouseAdCard {
    std::string title;
    std::string text;
};

struct HouseAdsConfig {
    double durationSeconds = 5.0;
    std::vector<HouseAdCard> cards;
    // The real seconds of play between two interstitials, counted from the start and from the end
    // of any card: an interstitial asked for sooner is not loaded yet, as an ad network paces them.
    double interstitialIntervalSeconds = 0.0;

    // Reads config/houseads.json under the assets folder; the built-in cards stand in for a
    // missing or broken file.
    static HouseAdsConfig Load(const std::string& assetsDir);
    static HouseAdsConfig Defaults();
    // The preference "interstitial-interval" (seconds) sets the pace for one data folder: 0 fills
    // at the first break, a large number never, so a scripted session knows what it will meet.
    static std::optional<double> InterstitialIntervalPreference(const Preferences& preferences);
    HouseAdsConfig WithInterstitialInterval(std::optional<double> seconds) const;
};

} // namespace engine
