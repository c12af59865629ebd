#pragma once

#include <functional>

// Rewarded video ads: the game's one way to show one. Input is blocked while the ad plays and
// always given back when it ends, whichever way; the reward runs only for an ad watched to the end.
class AdManager {
public:
    static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";

    // `ended` runs after every ad, rewarded or not, once input is back.
    static void ShowRewardedAd(std::function<void()> rewardCompleteCallback, std::function<void()> ended = {});
    static bool IsRewardedAdReady();
};
