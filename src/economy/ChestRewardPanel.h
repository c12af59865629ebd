#pragma once

#include "economy/ChestScreen.h"

class ChestPage;

// Opens reward chests for free: one page per chest type, shown by whoever grants the chest
// (finished levels, daily rewards). The chest opens at once, without a tap.
class ChestRewardPanel : public engine::ComponentOf<ChestRewardPanel, ChestScreen> {
public:
    engine::Handle<ChestPage> goldChestPage, silverChestPage, bronzeChestPage;
    engine::Handle<ChestPage> currentChestPage;

    ChestRewardPanel() = default;
    ChestRewardPanel(const ChestRewardPanel& o)
        : ComponentOf(o), goldChestPage(o.goldChestPage), silverChestPage(o.silverChestPage),
          bronzeChestPage(o.bronzeChestPage)
    {}

    void DescribeFields(engine::Fields& f) override;
    // The opening, contents and reroll parts start hidden.
    void Awake() override;

    // Call after the panel's object has been activated. std::out_of_range naming "type" for a
    // value outside the chest types.
    void DisplayRewardChestPageOfType(ChestType type);
    void HideRewardChestPageOfType(ChestType type);

    void OnBuyChestButtonClicked(ChestPage& chestPage);
    void ReRollChest() override;
    void OnAllChestItemsClaimed() override;

private:
    ChestPage* PageOfType(ChestType type) const;
};
