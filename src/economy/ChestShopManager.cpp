/*
 * Runs a chest purchase from the buy click to the return of the shop panel. A click passes its
 * checks, copies the chest into chestTypeJustPurchased and enters OnChestPurchased, which books
 * the items, hides the shop and waits for a tap on the chest. OnChestTapped then starts the
 * reveal, and OnAllChestItemsClaimed clears the tiles and brings the shop back. A reroll re-enters
 * at OnChestPurchased with the same stored chest, so it skips the price and the purchase events.
 */
#include "economy/ChestShopManager.h"

#include "economy/ChestManager.h"
#include "economy/ChestPage.h"
#include "economy/OpenChestHandler.h"
#include "economy/ScreenParts.h"
#include "missions/framework/MissionController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"

#include <cctype>

using namespace engine;

namespace {

// A type with no case here still gets an event name from its number: 42 would give
// "42-chest-purchased".
std::string PurchaseEventName(ChestType type)
{
    switch (type) {
    case ChestType::BRONZE: return "bronze-chest-purchased";
    case ChestType::SILVER: return "silver-chest-purchased";
    case ChestType::GOLD: return "gold-chest-purchased";
    }
    return std::to_string(static_cast<int>(type)) + "-chest-purchased";
}

} // namespace

// Adds just the two authored handles to the base fields; chestTypeJustPurchased and audioSource
// are filled in at run time and stay out.
void ChestShopManager::DescribeFields(Fields& f)
{
    ChestScreen::DescribeFields(f);
    f("chestShopPanel", chestShopPanel);
    f("closeButton", closeButton);
}

void ChestShopManager::Awake()
{
    SetShown(chestShopPanel, true);
    SetShown(chestOpenPanel, false);
    SetShown(chestContentsPanel, false);
    SetShown(rerollButtonContainer, false);
}

void ChestShopManager::Start() { audioSource = GetComponent<AudioSource>(); }

void ChestShopManager::PlayOnShopSource(const std::shared_ptr<AudioClip>& clip)
{
    if (AudioSource* source = audioSource.get(); source && clip)
        source->PlayOneShot(clip);
}

void ChestShopManager::OnBuyChestButtonClicked(ChestPage& chestPage)
{
    Log::Info("[ChestShopManager] OnBuyChestButtonClicked()");
    if (!ChestManager::IsKnownChestType(static_cast<int>(chestPage.type))) {
        Log::Error("[ChestShopManager] Unknown chest type " + std::to_string(static_cast<int>(chestPage.type)));
        return;
    }
    if (IsShown(chestOpenPanel) || IsShown(chestContentsPanel)) {
        // One opening at a time: a second purchase would book over the chest still on show.
        Log::Warning("[ChestShopManager] A chest is still being opened");
        return;
    }
    // Reset after the guard above, so a click refused during an opening leaves that opening's
    // reroll count alone.
    numReRolls = 0;
    const Chest& chest = ChestManager::ChestOfType(chestPage.type);
    SaveState& record = DataManager::instance().saveState;
    if (!record.CanAfford(chest.cost)) {
        if (AudioManager* audio = AudioManager::instance())
            audio->PlayInsufficientFundsSFX();
        return;
    }
    GameObject* container = chestPage.chestContainer.get();
    // With no container the list is an empty temporary, which the const reference keeps alive to
    // the end of the method.
    const auto& children = container ? container->transform().children() : std::vector<Transform*>{};
    chestObjectJustPurchased = children.empty() ? nullptr : &children.front()->gameObject();
    PlayOnShopSource(chestPurchaseSFX);
    // A copy, kept because GetChest draws from it again on each reroll.
    chestTypeJustPurchased = chest;

    OnChestPurchased();
    Services::Current().Events().CustomEvent(PurchaseEventName(chest.type));
    Tallowby::Missions::MissionController::DispatchMissionEvent(
        Tallowby::Missions::MissionEvent_GearChestOpened(chest.type, Tallowby::Missions::ChestSource::PURCHASED));
    // Charged here and not in OnChestPurchased, which rerolls share; SaveLocal follows so that the
    // coins and the booked items are saved together.
    record.SetCurrencyBalance(record.CurrencyBalance() - chest.cost);
    SaveController::SaveLocal();
}

void ChestShopManager::OnChestPurchased()
{
    Log::Info("[ChestShopManager] OnChestPurchased()");
    GetChest();
    SetShown(closeButton, false);
    SetShown(chestShopPanel, false);
    // Tiles of the draw before must go first, or a reroll would add its items beside them.
    ClearChestItems();
    SetShown(chestOpenPanel, true);
    GameObject* chestObject = chestObjectJustPurchased.get();
    if (!chestObject) {
        // Without a chest to tap the items still have to be shown.
        OnChestTapped();
        return;
    }
    MoveChestToOpeningSpot(*chestObject);
    FireChestTrigger("Jump");
    if (auto* tap = chestObject->GetComponentInChildren<Button>(true))
        chestTapSubscription_ = tap->onClick.Subscribe([this] { OnChestTapped(); });
}

void ChestShopManager::GetChest()
{
    Log::Info("[ChestShopManager] GetChest()");
    DrawAndBook(chestTypeJustPurchased);
}

void ChestShopManager::OnChestTapped()
{
    Log::Info("[ChestShopManager] OnChestTapped()");
    // Dropped before the reveal starts, so a second tap on the same chest does not start it again.
    chestTapSubscription_.Reset();
    FireChestTrigger("Open");
    StartReveal();
    PlayOnShopSource(chestOpenSFX);
}

void ChestShopManager::ClearChestItems()
{
    Log::Info("[ChestShopManager] ClearChestItems()");
    ClearContentsGrid();
}

void ChestShopManager::ReRollChest()
{
    OnChestPurchased();
    // The new draw is kept at once, as the first one was.
    SaveController::SaveLocal();
}

void ChestShopManager::OnAllChestItemsClaimed()
{
    Log::Info("[ChestShopManager] OnAllChestItemsClaimed()");
    SetShown(chestContentsPanel, false);
    ClearChestItems();
    // An active screen waits SHOP_RETURN_DELAY, 0.5 seconds, with the contents already hidden.
    if (isActiveAndEnabled())
        StartCoroutine(ReturnToShop());
    else
        ShowShop(); // closed mid-opening: the shop is there at once the next time it opens
    SaveController::SaveLocal();
}

Task ChestShopManager::ReturnToShop()
{
    co_await WaitForSeconds(SHOP_RETURN_DELAY);
    ShowShop();
}

// Undoes the two hides made in OnChestPurchased; until then the close button stays hidden.
void ChestShopManager::ShowShop()
{
    SetShown(chestShopPanel, true);
    SetShown(closeButton, true);
}
