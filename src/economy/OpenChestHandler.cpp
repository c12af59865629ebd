/*
 * Runs one chest opening, from the opening animation to the last claim. The reveal coroutine adds
 * a tile for each drawn item it can show and pauses after it, so taps, a reroll or a closing
 * screen can come in between; it asks Screen() again after each pause. Taps and
 * ClaimEverythingLeft both end in Claim, whose flags keep a refund from being paid twice. A
 * finished reroll video undoes the booking, releases this handler and has the screen draw again. A
 * shared pointer must own the handler before Connect or the reveal runs, or their weak pointers
 * stay empty and the callbacks do nothing.
 */
#include "economy/OpenChestHandler.h"

#include "economy/ChestManager.h"
#include "economy/ChestScreen.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/CosmeticItem.h"
#include "economy/ItemButton.h"
#include "economy/ScreenParts.h"
#include "missions/framework/MissionController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/anim/Animator.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "save/DataManager.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The enum's value indexes the table, so the names must stay in enumerator order: value 2 gives
// "legendary-item-opened". A value outside the table gives "unknown-item-opened".
std::string RarityEventName(CosmeticRarity rarity)
{
    static const char* names[] = {"hero", "mythical", "legendary", "ethereal", "transcendent"};
    const auto i = static_cast<std::size_t>(rarity);
    return std::string(i < std::size(names) ? names[i] : "unknown") + "-item-opened";
}

Button* RerollButtonIn(const Handle<GameObject>& container)
{
    GameObject* c = container.get();
    return c ? c->GetComponentInChildren<Button>(true) : nullptr;
}

} // namespace

// claimed_ takes its size from the purchase here, so chestJustPurchased must be filled before the
// handler is built; Claim ignores an index beyond that size.
OpenChestHandler::OpenChestHandler(ChestScreen& screen)
    : chestScreen(&screen), chestOpenPanel(screen.chestOpenPanel), chestContentsPanel(screen.chestContentsPanel),
      chestContentsContainer(screen.chestContentsContainer), rerollButtonContainer(screen.rerollButtonContainer),
      itemTemplate(screen.itemTemplate), claimed_(screen.chestJustPurchased.itemIds.size(), false)
{}

OpenChestHandler::~OpenChestHandler() = default;

// Null after Release as well as after the screen is gone, so this one check stops late taps, video
// callbacks and the reveal.
ChestScreen* OpenChestHandler::Screen() const { return released_ ? nullptr : chestScreen.get(); }

void OpenChestHandler::Connect()
{
    if (Button* reroll = RerollButtonIn(rerollButtonContainer)) {
        // Weak, because a shared pointer in the callback would keep the handler alive through a
        // subscription that the handler itself holds.
        std::weak_ptr<OpenChestHandler> self = weak_from_this();
        rerollSubscription_ = reroll->onClick.Subscribe([self] {
            if (auto handler = self.lock())
                handler->OnChestReRollButtonClicked();
        });
    }
}

// A second call does no harm: the task id is 0 by then, so no coroutine is stopped twice.
void OpenChestHandler::Release()
{
    rerollSubscription_.Reset();
    if (ChestScreen* screen = chestScreen.get(); screen && revealTask_ != 0)
        screen->StopCoroutine(revealTask_);
    revealTask_ = 0;
    released_ = true;
}

// The coroutine uses this without holding a shared pointer, so the handler must live until the
// reveal ends or Release stops it. Five shown items take 1 + 5 * 0.15 = 1.75 seconds.
Task OpenChestHandler::OnChestOpenAnimationStarted()
{
    Log::Info("[OpenChestHandler] OnChestOpenAnimationStarted()");
    co_await WaitForSeconds(REVEAL_DELAY);
    ChestScreen* screen = Screen();
    if (!screen)
        co_return;
    SetShown(chestOpenPanel, false);
    screen->ReturnChestHome();
    SetShown(chestContentsPanel, true);

    // A copy, so that ids and ownership stay the same across the pauses, whatever happens to the
    // screen's record.
    const PurchasedChest drawn = screen->chestJustPurchased;
    chestItemsToClaim = static_cast<int>(drawn.itemIds.size());
    chestItemsClaimed = 0;
    CosmeticRarity highest = CosmeticRarity::HERO;
    for (const std::int32_t id : drawn.itemIds)
        if (const CosmeticItem* item = CosmeticCatalogue::FindItem(id))
            highest = std::max(highest, item->Rarity);

    const GameObject* tileTemplate = screen->engine().resources().LoadTemplate(itemTemplate);
    bool fanfarePlayed = false;
    for (std::size_t i = 0; i < drawn.itemIds.size(); ++i) {
        const std::int32_t id = drawn.itemIds[i];
        const CosmeticItem* item = CosmeticCatalogue::FindItem(id);
        GameObject* grid = chestContentsContainer.get();
        // An item that cannot be shown costs no pause. Its claimed_ entry stays false until
        // ClaimEverythingLeft reaches it.
        if (!item || !tileTemplate || !grid) {
            Log::Error("[OpenChestHandler] Cannot show loot #" + std::to_string(i) + ": " + std::to_string(id));
            continue;
        }
        GameObject& tile = Instantiate(*tileTemplate, grid->transform());
        tile.SetName("Loot" + std::to_string(i)); // each tile its own name, for taps by path
        ItemButton* button = tile.GetComponent<ItemButton>();
        if (!button)
            continue;
        button->SetItem(*item);

        // The fanfare goes with the first tile of the highest rarity, but a chest of nothing but
        // HERO items keeps it for the last tile. Hero, legendary, legendary plays it at i = 1;
        // three heroes at i = 2.
        const bool last = i + 1 == drawn.itemIds.size();
        if (!fanfarePlayed && item->Rarity == highest && (highest != CosmeticRarity::HERO || last)) {
            fanfarePlayed = true;
            if (AudioManager* audio = AudioManager::instance())
                audio->PlayRaritySFX(highest);
        }
        Services::Current().Events().CustomEvent(RarityEventName(item->Rarity));
        const bool owned = drawn.DidOwn(i);
        Log::Info("Loot #" + std::to_string(i) + ": " + std::to_string(id) + (owned ? " (already owned)" : ""));
        // The refund is only displayed here; Claim pays it.
        if (owned)
            button->ShowRefund(CosmeticCatalogue::GetItemRefundAmountById(id));
        else
            button->SetForceHideOwnedIndicator(true);

        if (Button* tap = button->button()) {
            std::weak_ptr<OpenChestHandler> self = weak_from_this();
            const Handle<ItemButton> claimed = button;
            const int index = static_cast<int>(i);
            // No subscription is kept for a tile, so Release cannot detach this callback; the
            // Released() check silences it instead.
            tap->onClick += [self, claimed, index] {
                auto handler = self.lock();
                ItemButton* b = claimed.get();
                if (handler && b && !handler->Released())
                    handler->OnChestItemClaimed(*b, index);
            };
        }
        if (AudioManager* audio = AudioManager::instance())
            audio->PlayItemButtonClick(true);

        co_await WaitForSeconds(ITEM_REVEAL_INTERVAL);
        // The screen may have gone during the pause.
        if (!Screen())
            co_return;
        OfferRerollIfAllowed();
    }
    // The task is over, so a later Release must not try to stop it.
    revealTask_ = 0;
}

// Runs after each tile, so a video that becomes ready during the reveal is still offered. With 9
// rerolls used the button can appear, with 10 it cannot. The check for zero claims keeps the next
// tile from bringing back a button that a claim has hidden.
void OpenChestHandler::OfferRerollIfAllowed()
{
    ChestScreen* screen = Screen();
    if (!screen)
        return;
    const bool ready = AdManager::IsRewardedAdReady();
    Log::Info("Can reroll? Rerolls:" + std::to_string(screen->numReRolls) + "<" + std::to_string(MAX_REROLLS) +
              "  &&  AdIsReady:" + (ready ? "True" : "False"));
    if (screen->numReRolls < MAX_REROLLS && ready && chestItemsClaimed == 0)
        SetShown(rerollButtonContainer, true);
}

void OpenChestHandler::OnChestItemClaimed(ItemButton& itemButton, int index)
{
    ChestScreen* screen = Screen();
    if (!screen)
        return;
    Log::Info("[OpenChestHandler] OnChestItemClaimed()");
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayButtonClick();
    if (Button* b = itemButton.button()) {
        if (!b->interactable)
            return; // the tile was already claimed
        b->interactable = false;
    }
    if (auto* background = itemButton.GetComponent<Image>())
        background->SetEnabled(false);
    for (Transform* child : itemButton.transform().children())
        child->gameObject().SetActive(false);
    SetShown(rerollButtonContainer, false);

    Claim(*screen, static_cast<std::size_t>(index));
    // The total was set before the first tile appeared, so quick taps during the reveal cannot end
    // the opening early: with three items, only the third claim gets here.
    if (chestItemsClaimed == chestItemsToClaim)
        screen->OnAllChestItemsClaimed();
}

void OpenChestHandler::Claim(ChestScreen& screen, std::size_t index)
{
    if (index >= claimed_.size() || claimed_[index])
        return;
    // Flag and counter change together and before the payout, so a repeated claim of the same
    // index returns above without paying.
    claimed_[index] = true;
    chestItemsClaimed += 1;
    const PurchasedChest& drawn = screen.chestJustPurchased;
    if (index < drawn.itemIds.size() && drawn.DidOwn(index))
        ChestManager::PayOutRefund(DataManager::instance().saveState, drawn.itemIds[index]);
}

// Tiles already tapped are passed over by Claim. Unlike a tap, this does not call
// OnAllChestItemsClaimed on the screen.
void OpenChestHandler::ClaimEverythingLeft()
{
    ChestScreen* screen = Screen();
    if (!screen)
        return;
    Log::Info("[OpenChestHandler] ClaimEverythingLeft()");
    SetShown(rerollButtonContainer, false);
    for (std::size_t i = 0; i < claimed_.size(); ++i)
        Claim(*screen, i);
}

bool OpenChestHandler::AllClaimed() const
{
    return std::find(claimed_.begin(), claimed_.end(), false) == claimed_.end();
}

void OpenChestHandler::OnChestReRollButtonClicked()
{
    Log::Info("[ChestShopManager] OnChestReRollButtonClicked()");
    if (adRequested_ || !Screen())
        return; // one video per reroll, however often the button is tapped meanwhile
    // Set before the call, so a callback that runs at once has its reset kept.
    adRequested_ = true;
    std::weak_ptr<OpenChestHandler> self = weak_from_this();
    // The reward runs only for a video watched to the end; whatever the end, the next tap may
    // ask again.
    AdManager::ShowRewardedAd(
        [self] {
            if (auto handler = self.lock())
                handler->OnChestReRolled();
        },
        [self] {
            if (auto handler = self.lock())
                handler->adRequested_ = false;
        });
}

void OpenChestHandler::OnChestReRolled()
{
    ChestScreen* screen = Screen();
    if (!screen)
        return;
    Log::Info("[OpenChestHandler] OnChestReRolled()");
    // Checked again because tiles can be claimed while the video is being prepared or shown.
    if (chestItemsClaimed > 0 || screen->numReRolls >= MAX_REROLLS) {
        // Claimed coins and items are the player's: a late video cannot take them back.
        Log::Warning("[OpenChestHandler] Reroll refused: items claimed " + std::to_string(chestItemsClaimed) +
                     ", rerolls " + std::to_string(screen->numReRolls));
        return;
    }
    Services::Current().Events().CustomEvent("chest-reroll-ad-completed");
    screen->numReRolls += 1;
    SetShown(rerollButtonContainer, false);
    SetShown(chestContentsPanel, false);
    ChestManager::UndoChestBooking(DataManager::instance().saveState, screen->chestJustPurchased);
    // Released before the new draw, so the old reveal and tiles are silent when the next opening
    // starts. Screen() is null from here on, hence the pointer fetched at the top.
    Release();
    screen->ReRollChest();
}
