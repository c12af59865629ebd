/*
 * Replaces the direct equip of a skin row with a preview step. A tap remembers the tile and fills
 * the panel; the panel's button then acts on the remembered tile, according to its lock state at
 * that moment. Buying does not equip: the preview is shown again as unlocked, and a further press
 * equips the skin and closes the panel.
 */
#include "economy/HorizontalItemButtonScrollerWithSkinPreview.h"

#include "economy/CosmeticItem.h"
#include "economy/ItemButton.h"
#include "economy/Skin.h"
#include "economy/SkinPreviewPanel.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"

#include <string>

using namespace engine;

namespace {

void ShowPanel(const Handle<SkinPreviewPanel>& panel, bool shown)
{
    if (SkinPreviewPanel* p = panel.get())
        p->gameObject().SetActive(shown);
}

void PlayClick(bool succeeded)
{
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayItemButtonClick(succeeded);
}

} // namespace

void HorizontalItemButtonScrollerWithSkinPreview::DescribeFields(Fields& f)
{
    HorizontalItemButtonScroller::DescribeFields(f);
    f("skinPreviewPanel", skinPreviewPanel);
}

// Closes the preview along with the row; previewedItem is left as it was.
void HorizontalItemButtonScrollerWithSkinPreview::OnDisable() { ShowPanel(skinPreviewPanel, false); }

void HorizontalItemButtonScrollerWithSkinPreview::OnItemClicked(ItemButton& itemButton, bool isLocked)
{
    if (!itemButton.item)
        return;
    const std::int32_t id = itemButton.item->itemId;
    Log::Info("OnItemClicked: " + std::to_string(id));
    // The panel needs a Skin, and the row's type alone does not prove the item is one, so the cast
    // is checked before anything is remembered.
    const auto* skin = dynamic_cast<const Skin*>(itemButton.item);
    if (!skin) {
        Log::Error("Non-skin item used in HorizontalItemButtonScrollerWithSkinPreview");
        return;
    }
    previewedItem = &itemButton;
    SkinPreviewPanel* panel = skinPreviewPanel.get();
    if (!panel)
        return;
    // The content is changed while the panel is inactive, so a panel that was already open is
    // switched off and on again for the new skin.
    ShowPanel(skinPreviewPanel, false);
    panel->ShowSkinPreview(*skin, isLocked, [this] { OnPreviewPanelButtonClicked(); });
    ShowPanel(skinPreviewPanel, true);
    SaveState& record = DataManager::instance().saveState;
    // Seeing the preview counts as having seen the item. The check avoids changing the record on
    // repeated taps.
    if (record.UnseenCosmeticItems().Contains(id))
        record.RemoveCosmeticItemFromUnseenItems(id);
}

void HorizontalItemButtonScrollerWithSkinPreview::OnPreviewPanelButtonClicked()
{
    ItemButton* button = previewedItem.get();
    if (!button || !button->item)
        return;
    const std::int32_t id = button->item->itemId;
    Log::Info("OnPreviewPanelButtonClicked: " + std::to_string(id));
    // Reads the tile's current flag, not the one passed when the preview opened, so a press after
    // a purchase takes the equip path.
    if (button->isLocked) {
        if (!RouteLockedItem(*button))
            OnPurchaseableItemClicked();
        return;
    }
    equippedItem = id;
    DataManager::instance().saveState.EquipCosmeticItem(id);
    SaveController::SaveLocal();
    if (SkinPreviewPanel* panel = skinPreviewPanel.get())
        panel->PlayDoubleJumpSound();
    ShowPanel(skinPreviewPanel, false);
}

void HorizontalItemButtonScrollerWithSkinPreview::OnPurchaseableItemClicked()
{
    ItemButton* button = previewedItem.get();
    if (!button)
        return;
    if (DataManager::instance().saveState.CurrencyBalance() < button->unlockCost) {
        PlayClick(false);
        return;
    }
    // Charges, saves and refreshes the tile's lock state. With 300 coins and a price of 300 the
    // check above passes and the balance ends at 0.
    button->ConfirmItemPurchaseClick();
    // Called with false to redraw the open preview as unlocked; in this class that call equips
    // nothing.
    OnItemClicked(*button, false);
    PlayClick(true);
}
