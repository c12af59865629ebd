/*
 * Builds the tiles for the catalogue's mods and runs the info panel where the chosen one is
 * bought, equipped or unequipped. A tile click stores selectedMod and fills the panel; the panel's
 * button comes back through OnModInfoPanelButtonClicked, which works out the action from the
 * current state. Changes to the equipped list return through the record's event, which redraws
 * tiles, tip and panel. A purchase redraws its tile and the panel directly, because the
 * subscriptions here cover only equipping and loading.
 */
#include "economy/EquippableModButtonScroller.h"

#include "economy/EquippableModButton.h"
#include "economy/EquippableModCatalogue.h"
#include "economy/ScreenParts.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"

#include <string>

using namespace engine;

namespace {

// The localized tip is a format: {0} the capacity, {1} the number equipped.
std::string FormatTip(std::string format, int capacity, int equipped)
{
    const auto put = [&format](const std::string& slot, int value) {
        // The search goes on from the last replacement, and the digits put in cannot contain a
        // slot, so the loop ends. With capacity 3 and 2 equipped, "{1}/{0}" becomes "2/3".
        for (auto at = format.find(slot); at != std::string::npos; at = format.find(slot, at))
            format.replace(at, slot.size(), std::to_string(value));
    };
    put("{0}", capacity);
    put("{1}", equipped);
    return format;
}

void Play(const std::shared_ptr<AudioClip>& clip)
{
    // Both the audio manager and the clip are optional; without either the action stays silent.
    if (AudioManager* audio = AudioManager::instance(); audio && clip)
        audio->PlaySound(clip);
}

} // namespace

// Leaves out the tile list, the selected mod and the subscriptions. They belong to one instance,
// and the copy makes its own in Awake.
EquippableModButtonScroller::EquippableModButtonScroller(const EquippableModButtonScroller& o)
    : ComponentOf(o), modButtonTemplate(o.modButtonTemplate), gridLayout(o.gridLayout), modsTip(o.modsTip),
      modInfoPanel(o.modInfoPanel), modNameText(o.modNameText), modDescriptionText(o.modDescriptionText),
      equipModButton(o.equipModButton), unequipModButton(o.unequipModButton), noFreeModSlotsTip(o.noFreeModSlotsTip),
      buyModForCoinsButton(o.buyModForCoinsButton), buyModCoinCostText(o.buyModCoinCostText),
      purchaseModSfx(o.purchaseModSfx), equipModSfx(o.equipModSfx), unequipModSfx(o.unequipModSfx)
{}

void EquippableModButtonScroller::DescribeFields(Fields& f)
{
    f("modButtonTemplate", modButtonTemplate);
    f("gridLayout", gridLayout);
    f("modsTip", modsTip);
    f("modInfoPanel", modInfoPanel);
    f("modNameText", modNameText);
    f("modDescriptionText", modDescriptionText);
    f("equipModButton", equipModButton);
    f("unequipModButton", unequipModButton);
    f("noFreeModSlotsTip", noFreeModSlotsTip);
    f("buyModForCoinsButton", buyModForCoinsButton);
    f("buyModCoinCostText", buyModCoinCostText);
    f("purchaseModSfx", purchaseModSfx);
    f("equipModSfx", equipModSfx);
    f("unequipModSfx", unequipModSfx);
}

void EquippableModButtonScroller::UiEvents(UiEventTable& events)
{
    // The string is a key of its own: renaming the method does not change it, and whatever refers
    // to the event by name depends on this spelling.
    events("OnModInfoPanelButtonClicked", [this] { OnModInfoPanelButtonClicked(); });
}

void EquippableModButtonScroller::Awake()
{
    GameObject* grid = gridLayout.get();
    const GameObject* buttonTemplate = engine().resources().LoadTemplate(modButtonTemplate);
    SaveState& record = DataManager::instance().saveState;
    // Gives up as a whole, with no tiles and no subscriptions, so the record must have its data
    // before this component wakes.
    if (!grid || !buttonTemplate || !record.Data()) {
        Log::Error("[EquippableModButtonScroller] Needs a grid, the template \"" + modButtonTemplate +
                   "\" and a loaded record");
        return;
    }
    // Taken by reference because SetMod keeps the address. A copy in the loop variable would be
    // gone after each turn, and the catalogue's entries have to outlast the tiles.
    for (const EquippableMod& mod : EquippableModCatalogue::EquippableMods()) {
        GameObject& tile = Instantiate(*buttonTemplate, grid->transform());
        tile.SetName(mod.Name);
        auto* button = tile.GetComponent<EquippableModButton>();
        if (!button)
            continue;
        // The mod is set right after the tile is made, since the tile's Start does nothing without
        // one.
        button->SetMod(mod);
        button->OnModButtonClicked = [this](EquippableModButton& b, bool locked) { OnModButtonClicked(b, locked); };
        if (mod.Type == EquippableModType::INCREASE_MOD_CAPACITY_1) {
            // A capacity upgrade, not a mod to equip: every player has it.
            tile.SetActive(!record.ModIsOwned(mod.Type));
            // Skips modButtons, so the later lock and equipped refreshes pass this tile by.
            continue;
        }
        modButtons.emplace_back(button);
    }
    // An unknown id is only reported. It stays in the record and still counts towards the number
    // equipped in the tip.
    for (const std::int32_t id : record.EquippedMods().ModIds)
        if (!EquippableModCatalogue::Find(id))
            Log::Warning("[EquippableModButtonScroller] The record has an unknown mod equipped: " + std::to_string(id));
    equippedSubscription_ =
        record.OnEquippedModsUpdated.Subscribe([this](const EquippableModList& l) { OnEquippedModsUpdated(l); });
    loadedSubscription_ = record.SubscribeLoaded([this](SaveState& loaded) { OnRecordLoaded(loaded); });
}

// Awake does not write the tip itself, so it gets its first text here and a fresh one each time
// the screen is enabled.
void EquippableModButtonScroller::OnEnable() { RefreshModsTip(); }

void EquippableModButtonScroller::OnDestroy()
{
    // Both handlers capture this, while the record belongs to DataManager and is not owned by this
    // component.
    equippedSubscription_.Reset();
    loadedSubscription_.Reset();
}

void EquippableModButtonScroller::OnEquippedModsUpdated(const EquippableModList& equipped)
{
    for (auto& handle : modButtons)
        if (EquippableModButton* b = handle.get())
            b->RefreshEquippedStatus(equipped);
    RefreshModsTip();
    // The open panel offers what the selected mod allows now: Unequip as soon as it is on, Equip
    // as soon as a slot frees up.
    RefreshModInfoPanel();
}

void EquippableModButtonScroller::OnRecordLoaded(const SaveState& record)
{
    // A record loaded in place of this one (a cloud copy) owns and equips mods of its own.
    for (auto& handle : modButtons)
        if (EquippableModButton* b = handle.get())
            b->RefreshLockStatus();
    // Comes after the lock refresh, because it ends in RefreshModInfoPanel, which asks the
    // selected tile whether it is locked. The other way round, the panel would show the choice for
    // the old record.
    OnEquippedModsUpdated(record.EquippedMods());
}

void EquippableModButtonScroller::RefreshModsTip()
{
    const SaveState& record = DataManager::instance().saveState;
    if (!record.Data())
        return;
    SetLabel(modsTip, FormatTip(LocalizationManager::instance().GetLocalizedValue("mod_tip"),
                                record.EquippableModCapacity(), static_cast<int>(record.EquippedMods().ModIds.size())));
}

void EquippableModButtonScroller::OnModButtonClicked(EquippableModButton& button, bool isLocked)
{
    if (!button.Mod())
        return;
    Log::Info("OnModButtonClicked: " + button.Mod()->Name);
    // Has to be set before the refresh, which returns at once when nothing is selected. The panel
    // is filled before it is shown, so the texts of the last mod do not appear first.
    selectedMod = &button;
    RefreshModInfoPanel();
    SetShown(modInfoPanel, true);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayItemButtonClick(!isLocked);
}

void EquippableModButtonScroller::RefreshModInfoPanel()
{
    const EquippableModButton* button = selectedMod.get();
    if (!button || !button->Mod())
        return;
    const EquippableMod& mod = *button->Mod();
    const LocalizationManager& texts = LocalizationManager::instance();
    SetLabel(modNameText, texts.GetLocalizedValue("mod_name_text_" + std::to_string(mod.ID())));
    SetLabel(modDescriptionText, texts.GetLocalizedValue("mod_description_text_" + std::to_string(mod.ID())));
    // All four choices go off here and one comes back on below, so nothing is left over from the
    // mod shown before.
    SetShown(equipModButton, false);
    SetShown(unequipModButton, false);
    SetShown(noFreeModSlotsTip, false);
    SetShown(buyModForCoinsButton, false);

    const SaveState& record = DataManager::instance().saveState;
    // The order decides. A locked mod can only be bought, and an equipped one must offer Unequip
    // even when the slots are full. With 2 slots both taken, selecting one of those two mods shows
    // Unequip, while a third owned mod shows the tip that no slot is free.
    if (button->IsLocked()) {
        SetShown(buyModForCoinsButton, true);
        SetLabel(buyModCoinCostText, std::to_string(mod.CoinUnlockCost));
    } else if (record.ModIsEquipped(mod.Type)) {
        SetShown(unequipModButton, true);
    } else if (record.HasFreeSlotToEquipMod()) {
        SetShown(equipModButton, true);
    } else {
        SetShown(noFreeModSlotsTip, true);
    }
}

void EquippableModButtonScroller::OnModInfoPanelButtonClicked()
{
    EquippableModButton* button = selectedMod.get();
    if (!button || !button->Mod())
        return;
    const EquippableMod& mod = *button->Mod();
    SaveState& record = DataManager::instance().saveState;
    // One event serves buying, equipping and unequipping. The action comes from the state of the
    // mod and not from which button was pressed, so these tests must agree with those in
    // RefreshModInfoPanel.
    if (button->IsLocked()) {
        if (record.CanAfford(mod.CoinUnlockCost)) {
            // With 500 coins and a price of 300 the balance becomes 200. Nothing is saved at this
            // point; PurchaseMod saves once the mod has been added too, so the payment and the mod
            // are written together.
            record.SetCurrencyBalance(record.CurrencyBalance() - mod.CoinUnlockCost);
            PurchaseMod(*button);
        } else if (AudioManager* audio = AudioManager::instance()) {
            // The same sound a locked tile gives. The balance and the record stay as they were.
            audio->PlayItemButtonClick(false);
        }
        // The panel stays open on this path, so after a purchase the player can go on to equip the
        // mod.
        return;
    }
    if (record.ModIsEquipped(mod.Type)) {
        Play(unequipModSfx);
        record.UnequipMod(mod.Type);
        Log::Info("Unequipped mod: " + EquippableModCatalogue::TypeName(mod.Type));
    } else {
        // The panel does not offer Equip without a free slot, so this guards against a click it
        // did not offer. It returns before anything is changed or saved.
        if (!record.HasFreeSlotToEquipMod()) {
            Log::Error("How did you click that button?");
            return;
        }
        Play(equipModSfx);
        record.EquipMod(mod.Type);
        Log::Info("Equipped mod: " + EquippableModCatalogue::TypeName(mod.Type));
    }
    // Reached only after the equipped list was to change; the refused case has returned above. The
    // tiles are not redrawn here, as that is left to OnEquippedModsUpdated.
    SaveController::SaveLocal();
    // The equipped mark on the mod's tile tells what happened; the panel steps aside for the next pick.
    SetShown(modInfoPanel, false);
}

// Expects the price to have been taken by the caller: it neither checks nor changes the balance.
// The button must have a mod.
void EquippableModButtonScroller::PurchaseMod(EquippableModButton& button)
{
    Play(purchaseModSfx);
    DataManager::instance().saveState.AddModToInventory(button.Mod()->Type);
    SaveController::SaveLocal();
    // Follows AddModToInventory, because the tile reads ownership from the record, and comes
    // before the panel refresh, which asks the tile. Swapped with that refresh, the panel would
    // still offer the mod for sale.
    button.RefreshLockStatus();
    RefreshModInfoPanel();
}
