#pragma once

#include <string>
#include <vector>

namespace engine {

// One of the game's own "ads": a card promoting something in the game itself.
struct HouseAdCard {
    std::string title;
    std::string text;
};

struct HouseAdsConfig {
    double durationSeconds = 5.0;
    std::vector<HouseAdCard> cards;

    // Reads config/houseads.json under the assets folder; the built-in cards stand in for a
    // missing or broken file.
    static HouseAdsConfig Load(const std::string& assetsDir);
    static HouseAdsConfig Defaults();
};

} // namespace engine
