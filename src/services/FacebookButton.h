/*
 * Fills in the hooks of OneOffRewardButton with two event names, an address and one flag of
 * SaveState.
 */
#pragma once

#include "services/OneOffRewardButton.h"

// Opens the game's community page; the first visit pays 25 coins.
class FacebookButton : public engine::ComponentOf<FacebookButton, OneOffRewardButton> {
protected:
    const char* ClickedEvent() const override { return "facebook-button-clicked"; }
    const char* ClaimedEvent() const override { return "facebook-reward-claimed"; }
    std::string Address() const override;
    bool IsClaimed(const SaveState& state) const override { return state.HasClaimedFacebookReward(); }
    // Sets the same flag that IsClaimed reads; the two must stay a pair.
    void MarkClaimed(SaveState& state) const override { state.SetHasClaimedFacebookReward(true); }
};
