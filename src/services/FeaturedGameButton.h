#pragma once

#include "services/OneOffRewardButton.h"

// Opens the store page of a sibling game; the first visit pays 25 coins. Its badge shows on the
// button and on the settings entry that leads to it.
class FeaturedGameButton : public engine::ComponentOf<FeaturedGameButton, OneOffRewardButton> {
public:
    static constexpr const char* REFERRER = "&referrer=utm_source%3Dcrosspromotion%26utm_medium%3Dincentivized%26utm_"
                                            "content%3D25coins%26utm_campaign%3Dquor";

    engine::Handle<engine::GameObject> settingsRewardImage;

    void DescribeFields(engine::Fields& f) override;
    void UpdateBadges() override;

protected:
    const char* ClickedEvent() const override { return "glimmerdash-reward-button-clicked"; }
    const char* ClaimedEvent() const override { return "glimmerdash-reward-claimed"; }
    std::string Address() const override;
    bool IsClaimed(const SaveState& state) const override { return state.HasClaimedCurrentFeaturedGameReward(); }
    void MarkClaimed(SaveState& state) const override { state.SetHasClaimedCurrentFeaturedGameReward(true); }
};
