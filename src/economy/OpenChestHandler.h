#pragma once

#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"

#include <memory>
#include <string>
#include <vector>

class ChestScreen;
class ItemButton;

namespace engine {
class GameObject;
}

// One opening of a chest: the reveal of its items one by one, the claim taps and the reroll
// through a rewarded video. The screen owns the current one; a released handler no longer hears
// its tiles, its reveal or its reroll button, so only one opening ever acts on the record.
class OpenChestHandler : public std::enable_shared_from_this<OpenChestHandler> {
public:
    static constexpr int MAX_REROLLS = 10;
    static constexpr float REVEAL_DELAY = 1.0f;
    static constexpr float ITEM_REVEAL_INTERVAL = 0.15f;

    explicit OpenChestHandler(ChestScreen& screen);
    ~OpenChestHandler();
    OpenChestHandler(const OpenChestHandler&) = delete;
    OpenChestHandler& operator=(const OpenChestHandler&) = delete;

    // Listens to the reroll button; call once the handler is owned by a shared pointer.
    void Connect();
    // The reveal, run as a task on the screen.
    engine::Task OnChestOpenAnimationStarted();
    void OnChestReRollButtonClicked();
    void OnChestReRolled();
    void OnChestItemClaimed(ItemButton& itemButton, int index);
    // The screen closed before every tile was tapped: what is left is the player's all the same,
    // so each duplicate still on the table pays its refund now.
    void ClaimEverythingLeft();
    // Every drawn item claimed, by tap or by ClaimEverythingLeft.
    bool AllClaimed() const;
    // Stops listening to everything and stops a reveal still running.
    void Release();

    void SetRevealTask(engine::TaskId id) { revealTask_ = id; }
    int chestItemsToClaim = 0;
    int chestItemsClaimed = 0;
    bool Released() const { return released_; }

private:
    void OfferRerollIfAllowed();
    // Marks the item claimed once and moves a duplicate's refund from owed to spendable.
    void Claim(ChestScreen& screen, std::size_t index);
    ChestScreen* Screen() const;

    engine::Handle<ChestScreen> chestScreen;
    engine::Handle<engine::GameObject> chestOpenPanel, chestContentsPanel, chestContentsContainer,
        rerollButtonContainer;
    std::string itemTemplate;
    engine::Event<>::Subscription rerollSubscription_;
    engine::TaskId revealTask_ = 0;
    std::vector<bool> claimed_; // per drawn item, in draw order
    bool released_ = false;
    bool adRequested_ = false;
};
