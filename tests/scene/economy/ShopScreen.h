#pragma once

#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "economy/ChestScreen.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/ItemButton.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace shop_testing {

// What the economy's rules must keep adding up: coins spendable and owed, and the owned and
// unseen items as multisets (a chest may own an id twice).
struct Holdings {
    std::multiset<int> owned, unseen;
    int balance = 0, owed = 0;
    bool operator==(const Holdings&) const = default;
};

inline Holdings Take(const SaveState& record)
{
    const auto& o = record.OwnedCosmeticItems().itemIds;
    const auto& u = record.UnseenCosmeticItems().itemIds;
    return {{o.begin(), o.end()}, {u.begin(), u.end()}, record.CurrencyBalance(), record.OwedCurrencyBalance()};
}

// What the record must hold while `chest` is booked on top of `before`, less `spent`; with
// `refundsClaimed` the duplicates' refunds have moved on from owed to spendable.
inline Holdings Booked(Holdings before, const PurchasedChest& chest, int spent, bool refundsClaimed = false)
{
    before.balance -= spent;
    for (std::size_t i = 0; i < chest.itemIds.size(); ++i) {
        before.owned.insert(chest.itemIds[i]);
        if (chest.DidOwn(i))
            (refundsClaimed ? before.balance : before.owed) +=
                CosmeticCatalogue::GetItemRefundAmountById(chest.itemIds[i]);
        else
            before.unseen.insert(chest.itemIds[i]);
    }
    return before;
}

// The item tiles a chest screen shows now, in the order they were revealed.
inline std::vector<ItemButton*> RevealedTiles(const ChestScreen& screen)
{
    std::vector<ItemButton*> tiles;
    for (engine::Transform* t : screen.chestContentsContainer->transform().children())
        if (auto* tile = t->gameObject().GetComponent<ItemButton>(); tile && !t->gameObject().isDestroying())
            tiles.push_back(tile);
    return tiles;
}

// Whether a part is switched on, whichever tab it sits in.
inline bool Shown(const engine::Handle<engine::GameObject>& part) { return part && part->activeSelf(); }

// One of the shop's showcase scenes with a fresh record, fake services (a rewarded video always
// ready) and the audio history cleared.
class ShopScreen : public ::testing::Test {
protected:
    void Open(const char* sceneName, int coins)
    {
        auto fakes = std::make_unique<engine::FakeServices>();
        services = fakes.get();
        services->ads.readyPlacements.insert("rewardedVideo");
        engine->Get<engine::Services>().Install(std::move(fakes));
        RegisterGameComponents(engine->components());
        services_testing::LoadRecord(engine);
        record().SetCurrencyBalance(coins);
        engine->scenes().LoadScene(sceneName);
        engine.Step(3);
        engine->Get<engine::Audio>().ClearHistory();
    }

    SaveState& record() { return DataManager::instance().saveState; }
    template <typename T> T* Find() { return engine->world().FindObjectOfType<T>(true); }
    template <typename T> std::vector<T*> FindAll() { return engine->world().FindObjectsOfType<T>(true); }

    void Click(engine::Button* button, int frames = 1)
    {
        ASSERT_NE(button, nullptr);
        button->Click();
        engine.Step(frames);
    }

    // The clips started since the last look, by resource path.
    std::vector<std::string> Played()
    {
        auto& audio = engine->Get<engine::Audio>();
        std::vector<std::string> out;
        for (const auto& r : audio.history())
            out.push_back(r.clip);
        audio.ClearHistory();
        return out;
    }
    bool PlayedClip(const std::string& clip)
    {
        const auto played = Played();
        return std::ranges::find(played, clip) != played.end();
    }

    testing_support::TestEngine engine;
    engine::FakeServices* services = nullptr;
};

} // namespace shop_testing
