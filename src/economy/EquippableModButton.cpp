/*
 * Draws one mod tile from the save record and passes its clicks on. SetMod has to come before
 * Start, which otherwise returns without filling the tile or listening for clicks. Start sets the
 * texts, the states and the icon; after that the owner calls the two refresh methods when the
 * record changes.
 */
#include "economy/EquippableModButton.h"

#include "economy/EquippableMod.h"
#include "economy/ScreenParts.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "services/LocalizedText.h"

#include <algorithm>
#include <string>

using namespace engine;

// Copies the authored references only. The copy starts locked, with no mod, no click subscription
// and no OnModButtonClicked, so a copied tile does not report to the listener of its source.
EquippableModButton::EquippableModButton(const EquippableModButton& o)
    : ComponentOf(o), modNameText(o.modNameText), modBackground(o.modBackground), modImage(o.modImage),
      ownedText(o.ownedText), ownedIndicator(o.ownedIndicator), equippedIndicator(o.equippedIndicator),
      lockPanelCoins(o.lockPanelCoins), lockCoinCostText(o.lockCoinCostText)
{}

void EquippableModButton::DescribeFields(Fields& f)
{
    f("modNameText", modNameText);
    f("modBackground", modBackground);
    f("modImage", modImage);
    f("ownedText", ownedText);
    f("ownedIndicator", ownedIndicator);
    f("equippedIndicator", equippedIndicator);
    f("lockPanelCoins", lockPanelCoins);
    f("lockCoinCostText", lockCoinCostText);
}

void EquippableModButton::Start()
{
    transform().SetLocalScale({1, 1, 1});
    if (!mod_)
        return;
    if (LocalizedText* name = modNameText.get())
        name->SetKey("mod_name_text_" + std::to_string(mod_->ID()));
    SetLabel(lockCoinCostText, std::to_string(mod_->CoinUnlockCost));
    RefreshLockStatus();
    const SaveState& record = DataManager::instance().saveState;
    if (record.Data())
        RefreshEquippedStatus(record.EquippedMods());
    if (auto* button = GetComponent<Button>())
        clickSubscription_ = button->onClick.Subscribe([this] {
            // The callback and the lock state are read at the click, so a mod bought after Start
            // is reported as unlocked.
            if (OnModButtonClicked)
                OnModButtonClicked(*this, isLocked_);
        });
    // Read when first drawn, as the item tiles' pictures are.
    if (Image* icon = modImage.get())
        icon->sprite = SpriteRef("Customization/Mods/" + mod_->Name);
}

void EquippableModButton::RefreshLockStatus()
{
    const SaveState& record = DataManager::instance().saveState;
    // No mod or no loaded data counts as not owned, so the tile shows as locked and an empty
    // record is not asked.
    const bool owned = mod_ && record.Data() && record.ModIsOwned(mod_->Type);
    isLocked_ = !owned;
    SetShown(ownedText, owned);
    SetShown(ownedIndicator, owned);
    if (Image* background = modBackground.get())
        background->color = owned ? MOD_BACKGROUND_TINT_UNLOCKED : MOD_BACKGROUND_TINT_LOCKED;
    SetShown(lockPanelCoins, isLocked_);
}

void EquippableModButton::RefreshEquippedStatus(const EquippableModList& equipped)
{
    // The mod is tested first because the search reads its ID. Without a mod the mark is hidden.
    SetShown(equippedIndicator,
             mod_ && std::find(equipped.ModIds.begin(), equipped.ModIds.end(), mod_->ID()) != equipped.ModIds.end());
}
