/*
 * Plays the gear tab of the shop, where mods are browsed, bought, equipped and unequipped, against
 * the live save record. The fixture opens the scene, switches to the tab and only then looks up
 * the scroller. Some tests go through the buttons, others change the record directly to show that
 * the mod buttons and the open info panel follow it. What the panel offers depends on whether the
 * selected mod is owned and equipped and whether one of the two slots is free.
 */
#include "ShopScreen.h"
#include "economy/EquipmentAnalytics.h"
#include "economy/EquipmentUI.h"
#include "economy/EquippableMod.h"
#include "economy/EquippableModButton.h"
#include "economy/EquippableModButtonScroller.h"
#include "economy/EquippableModCatalogue.h"
#include "economy/ScreenParts.h"
#include "platform/ui/Text.h"
#include "save/DataStore.h"
#include "save/SaveController.h"
#include "support/SavedRecord.h"

#include <chrono>

using namespace shop_testing;
using T = EquippableModType;

namespace {

class GearScreen : public ShopScreen {
protected:
    void Open(int coins)
    {
        ShopScreen::Open("ShopShowcase", coins);
        gear = Find<EquipmentUI>();
        ASSERT_NE(gear, nullptr);
        // The tab is opened before the browser is looked up, so the mod buttons are on show when
        // the tests begin to click.
        Click(gear->tabButtons[3].get());
        browser = Find<EquippableModButtonScroller>();
        ASSERT_NE(browser, nullptr);
    }
    // Null when the browser has no button for the type, as with the capacity upgrade. Select uses
    // the result unchecked, so it needs a type that is listed.
    EquippableModButton* ModButton(T type)
    {
        for (auto& b : browser->modButtons)
            if (b->Mod()->Type == type)
                return b.get();
        return nullptr;
    }
    void Select(T type) { Click(ModButton(type)->GetComponent<engine::Button>()); }
    // The player's tap on one of the info panel's buttons.
    void Tap(const engine::Handle<engine::GameObject>& part)
    {
        // A player can only tap what is visible, so a hidden button fails here instead of being
        // clicked anyway.
        ASSERT_TRUE(IsShown(part));
        Click(part->GetComponent<engine::Button>());
    }
    // The equipped mods in the data folder's record, once the saves asked for have been written
    // (the file is written on a worker thread).
    nlohmann::json SavedEquippedMods()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Steps at least once, so that a save asked for just before gets the chance to start. The
        // wait then ends when the controller is idle, or after ten seconds of real time if a save
        // hangs.
        do
            engine.Step();
        while ((!SaveController::instance() || SaveController::instance()->IsSaving()) &&
               std::chrono::steady_clock::now() < limit);
        const auto saved = testing_support::ReadSavedRecord(engine.dataDir().Path());
        // A record that could not be read gives a null value, which fails the comparison in the
        // test.
        return saved.is_object() ? saved["EquippedMods"]["ModIds"] : nlohmann::json();
    }
    // Calls the handler directly and not through a visible button, so a test can ask for something
    // the panel does not offer and check that it is refused.
    void PressInfoButton()
    {
        browser->OnModInfoPanelButtonClicked();
        engine.Step();
    }

    EquipmentUI* gear = nullptr;
    EquippableModButtonScroller* browser = nullptr;
};

} // namespace

TEST_F(GearScreen, TheBrowserShowsEveryModButTheCapacityUpgradeInCatalogueOrder)
{
    Open(0);
    std::vector<T> shown;
    for (auto& b : browser->modButtons)
        shown.push_back(b->Mod()->Type);
    // Built from the catalogue and compared as a list, so the order counts as well as the
    // contents.
    std::vector<T> expected;
    for (const EquippableMod& m : EquippableModCatalogue::EquippableMods())
        if (m.Type != T::INCREASE_MOD_CAPACITY_1)
            expected.push_back(m.Type);
    EXPECT_EQ(shown, expected);
    int visible = 0;
    // Adds 1 for each button that is active along with all its parents; FindAll alone does not
    // show that.
    for (auto* b : FindAll<EquippableModButton>())
        visible += b->gameObject().activeInHierarchy();
    EXPECT_EQ(visible, 10);
    EXPECT_TRUE(ModButton(T::MONKEY_ATTACKER)->IsLocked());
    EXPECT_FALSE(ModButton(T::DOUBLE_COINS)->IsLocked()) << "a starting mod";
    EXPECT_EQ(browser->modsTip->text, "Mods equipped: 0 / 2");
}

TEST_F(GearScreen, ModsAreEquippedUpToTheCapacityOfTwo)
{
    Open(0);
    Select(T::DOUBLE_COINS);
    EXPECT_TRUE(IsShown(browser->equipModButton));
    PressInfoButton();
    Select(T::MINI_NINJA);
    PressInfoButton();
    // The ids stand in the order of equipping: 0 for DOUBLE_COINS, then 8 for MINI_NINJA.
    EXPECT_EQ(record().EquippedMods().ModIds, (std::vector<int>{0, 8}));
    EXPECT_EQ(browser->modsTip->text, "Mods equipped: 2 / 2");
    EXPECT_TRUE(IsShown(ModButton(T::MINI_NINJA)->equippedIndicator));

    Select(T::MONKEY_COLLECTOR);
    EXPECT_TRUE(IsShown(browser->noFreeModSlotsTip));
    EXPECT_FALSE(IsShown(browser->equipModButton));
    PressInfoButton(); // asked anyway: refused
    // The handler was called with both slots full, and the list did not grow to three.
    EXPECT_EQ(record().EquippedMods().ModIds.size(), 2u);

    Select(T::DOUBLE_COINS);
    EXPECT_TRUE(IsShown(browser->unequipModButton));
    PressInfoButton();
    EXPECT_FALSE(IsShown(browser->modInfoPanel));
    Select(T::MONKEY_COLLECTOR);
    EXPECT_TRUE(IsShown(browser->equipModButton)) << "unequipping frees a slot";
}

TEST_F(GearScreen, EquipAndUnequipAreKeptAtOnceAndTheOpenPanelFollowsTheRecord)
{
    Open(0);
    Select(T::DOUBLE_COINS);
    Tap(browser->equipModButton);
    EXPECT_FALSE(IsShown(browser->modInfoPanel)) << "the panel steps aside after an equip";
    EXPECT_TRUE(IsShown(ModButton(T::DOUBLE_COINS)->equippedIndicator));
    EXPECT_EQ(SavedEquippedMods(), nlohmann::json::array({0})) << "kept at once";

    Select(T::DOUBLE_COINS);
    Tap(browser->unequipModButton);
    EXPECT_FALSE(IsShown(browser->modInfoPanel));
    EXPECT_FALSE(IsShown(ModButton(T::DOUBLE_COINS)->equippedIndicator));
    Select(T::DOUBLE_COINS);
    EXPECT_TRUE(IsShown(browser->equipModButton));
    EXPECT_FALSE(IsShown(browser->unequipModButton));

    // Both slots taken while the panel is open on a third mod, then one freed: the panel follows.
    Select(T::MONKEY_COLLECTOR);
    // Changes the record behind the panel's back. The checks follow without a step of the engine,
    // so the panel has to react to the change itself and not on its next update.
    record().EquipMod(T::DOUBLE_COINS);
    record().EquipMod(T::MINI_NINJA);
    EXPECT_TRUE(IsShown(browser->noFreeModSlotsTip));
    EXPECT_FALSE(IsShown(browser->equipModButton));
    record().UnequipMod(T::DOUBLE_COINS);
    EXPECT_TRUE(IsShown(browser->equipModButton));
    EXPECT_FALSE(IsShown(browser->noFreeModSlotsTip));
}

TEST_F(GearScreen, ARecordLoadedInPlaceOfTheOldOneRedrawsTheModsAndTheOpenPanel)
{
    Open(0);
    Select(T::MONKEY_ATTACKER);
    ASSERT_TRUE(IsShown(browser->buyModForCoinsButton));
    // A copy of the current data, so the new record differs from the old one only in its mods.
    auto cloud = std::make_shared<DataStore>(*record().Data());
    cloud->OwnedMods.ModIds = {static_cast<int>(T::MONKEY_ATTACKER)};
    cloud->EquippedMods.ModIds = {static_cast<int>(T::MONKEY_ATTACKER)};
    record().SetDataStore(cloud);
    EXPECT_FALSE(ModButton(T::MONKEY_ATTACKER)->IsLocked());
    EXPECT_TRUE(IsShown(ModButton(T::MONKEY_ATTACKER)->equippedIndicator));
    // The open panel goes straight from selling the mod to unequipping it, because the new record
    // both owns and equips it.
    EXPECT_TRUE(IsShown(browser->unequipModButton));
    EXPECT_FALSE(IsShown(browser->buyModForCoinsButton));
    EXPECT_EQ(browser->modsTip->text, "Mods equipped: 1 / 2");
}

TEST_F(GearScreen, AModIsBoughtOnlyWithEnoughCoinsAndNotEquippedByTheSale)
{
    // One coin less than the price of 2500.
    Open(2499);
    Select(T::MONKEY_ATTACKER);
    EXPECT_TRUE(IsShown(browser->buyModForCoinsButton));
    EXPECT_EQ(browser->buyModCoinCostText->text, "2500");
    // With too few coins the request changes nothing: no mod is added and no coin is taken.
    PressInfoButton();
    EXPECT_FALSE(record().ModIsOwned(T::MONKEY_ATTACKER));
    EXPECT_EQ(record().CurrencyBalance(), 2499);

    record().SetCurrencyBalance(2500);
    // The panel is still open on the same mod, so only the balance has changed since the refusal.
    PressInfoButton();
    EXPECT_TRUE(record().ModIsOwned(T::MONKEY_ATTACKER));
    EXPECT_EQ(record().CurrencyBalance(), 0);
    // A sale only adds the mod to the inventory. Equipping is a second step, which the panel now
    // offers.
    EXPECT_FALSE(record().ModIsEquipped(T::MONKEY_ATTACKER));
    EXPECT_FALSE(ModButton(T::MONKEY_ATTACKER)->IsLocked());
    EXPECT_TRUE(IsShown(browser->equipModButton));
    EXPECT_TRUE(PlayedClip("Audio/SFX/ModPurchase"));
}

TEST_F(GearScreen, EquipmentChangesAreReportedOncePerVisit)
{
    Open(0);
    auto* analytics = Find<EquipmentAnalytics>();
    engine::GameObject& screen = analytics->gameObject();
    // Switching the screen off ends a visit, and that is when changes are reported.
    screen.SetActive(false);
    EXPECT_EQ(services->analytics.Count("equipment-changed"), 0) << "nothing was changed";
    screen.SetActive(true);
    engine.Step();
    Select(T::BULLETPROOF);
    // The mod is added before it is equipped, so that the record holds it as owned.
    record().AddModToInventory(T::BULLETPROOF);
    record().EquipMod(T::BULLETPROOF);
    screen.SetActive(false);
    screen.SetActive(true);
    // The second visit changes nothing, so the count must stay at the one report from the first.
    screen.SetActive(false);
    ASSERT_EQ(services->analytics.Count("equipment-changed"), 1);
    const auto& data = services->analytics.events.back().data;
    // The ids are sent as text, and an empty mod slot as the word none. Reading a value of another
    // type with std::get would throw.
    EXPECT_EQ(std::get<std::string>(data.at("ninja")), "100");
    EXPECT_EQ(std::get<std::string>(data.at("accessory")), "200");
    EXPECT_EQ(std::get<std::string>(data.at("effect")), "300");
    EXPECT_EQ(std::get<std::string>(data.at("mod_1")), "9");
    EXPECT_EQ(std::get<std::string>(data.at("mod_2")), "none");
}
