#pragma once

#include "economy/HorizontalItemButtonScroller.h"

class SkinPreviewPanel;

// The skin row: a tap previews the skin in the big panel instead of equipping it; the panel's
// button equips, buys at once (no separate confirm) or opens the missions screen.
class HorizontalItemButtonScrollerWithSkinPreview
    : public engine::ComponentOf<HorizontalItemButtonScrollerWithSkinPreview, HorizontalItemButtonScroller> {
public:
    engine::Handle<SkinPreviewPanel> skinPreviewPanel;
    engine::Handle<ItemButton> previewedItem;

    HorizontalItemButtonScrollerWithSkinPreview() { type = CosmeticType::SKIN; }
    HorizontalItemButtonScrollerWithSkinPreview(const HorizontalItemButtonScrollerWithSkinPreview& o)
        : ComponentOf(o), skinPreviewPanel(o.skinPreviewPanel)
    {}

    void DescribeFields(engine::Fields& f) override;
    void OnDisable() override;

    void OnItemClicked(ItemButton& itemButton, bool isLocked) override;
    void OnPreviewPanelButtonClicked();
    void OnPurchaseableItemClicked();
};
