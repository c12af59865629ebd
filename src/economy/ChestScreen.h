#pragma once

#include "economy/Chest.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <memory>
#include <string>

class OpenChestHandler;

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

// What the chest shop and the reward panel share: the opening spot the chest jumps to, the panel
// shown while it opens, the grid its items are revealed into, the reroll offer, and the one
// opening in progress. An opening's items are booked into the record before anything is shown.
class ChestScreen : public engine::Component {
public:
    enum class ChestSource : int { PURCHASED = 0, REWARD = 1 };

    engine::Handle<engine::GameObject> chestOpenPanel;
    engine::Handle<engine::GameObject> chestContentsPanel;
    std::string itemTemplate;
    engine::Handle<engine::GameObject> chestContentsContainer;
    engine::Handle<engine::GameObject> rerollButtonContainer;
    engine::Handle<engine::GameObject> openChestContainer;
    std::shared_ptr<engine::AudioClip> chestOpenSFX;
    std::shared_ptr<engine::AudioClip> chestPurchaseSFX;

    engine::Handle<engine::GameObject> chestObjectJustPurchased;
    engine::Handle<engine::GameObject> chestPreviousParent;
    int numReRolls = 0;
    PurchasedChest chestJustPurchased;
    std::shared_ptr<OpenChestHandler> openChest;

    ChestScreen() = default;
    // A copy is a fresh screen: the authored parts, no opening.
    ChestScreen(const ChestScreen& o);
    ~ChestScreen() override;

    void DescribeFields(engine::Fields& f) override;
    // Closed in the middle of an opening: the opening is finished for the player.
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnAllChestItemsClaimed() = 0;
    virtual void ReRollChest() = 0;

    // The chest object goes back to its page, closed and still.
    void ReturnChestHome();

protected:
    // Draws the chest's items and books them at once.
    void DrawAndBook(const Chest& chest);
    // Destroys every revealed tile.
    void ClearContentsGrid();
    // The chest object (first child of its page's container) moves to the opening spot, staying
    // where it is on screen, and jumps from there; it comes back when the reveal starts.
    void MoveChestToOpeningSpot(engine::GameObject& chestObject);
    void FireChestTrigger(const std::string& trigger);
    // Releases the previous opening and starts the reveal of this one.
    void StartReveal();
};
