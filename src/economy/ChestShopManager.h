#pragma once

#include "economy/ChestScreen.h"
#include "platform/Event.h"
#include "platform/Task.h"

class ChestPage;

namespace engine {
class AudioSource;
}

// The chest shop: buys a chest with coins, books its items, lets the player tap the chest open
// and claim its items, and offers rerolls through a rewarded video.
class ChestShopManager : public engine::ComponentOf<ChestShopManager, ChestScreen> {
public:
    static constexpr float SHOP_RETURN_DELAY = 0.5f;

    engine::Handle<engine::GameObject> chestShopPanel;
    engine::Handle<engine::GameObject> closeButton;
    Chest chestTypeJustPurchased;
    engine::Handle<engine::AudioSource> audioSource;

    ChestShopManager() = default;
    ChestShopManager(const ChestShopManager& o)
        : ComponentOf(o), chestShopPanel(o.chestShopPanel), closeButton(o.closeButton)
    {}

    void DescribeFields(engine::Fields& f) override;
    // The shop panel shown; the opening, contents and reroll parts hidden.
    void Awake() override;
    void Start() override;

    void OnBuyChestButtonClicked(ChestPage& chestPage);
    void OnChestPurchased();
    void GetChest();
    void OnChestTapped();
    void ClearChestItems();
    void ReRollChest() override;
    void OnAllChestItemsClaimed() override;

private:
    engine::Task ReturnToShop();
    void ShowShop();
    void PlayOnShopSource(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Event<>::Subscription chestTapSubscription_;
};
