#include "economy/CosmeticCatalogue.h"
#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "support/RunProgram.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <set>

using nlohmann::json;
using testing_support::QuorBinary;
using testing_support::RunProgram;
using testing_support::RunProgramUntilOutput;

namespace {

const char* const SHOP = "Canvas/ChestShop/";
const char* const GEAR = "Canvas/Equipment/";

class ShopSession : public ::testing::Test {
protected:
    std::vector<std::string> Args(const char* scene, int frames, const std::string& script = {})
    {
        std::vector<std::string> args{"--headless",           "--scene", scene, "--frames",
                                      std::to_string(frames), "--seed",  "9",   "--data-dir",
                                      data.Path().string()};
        if (!script.empty()) {
            std::ofstream(data / "taps.script") << script;
            args.insert(args.end(), {"--script", (data / "taps.script").string()});
        }
        return args;
    }
    static std::string Tap(int frame, const std::string& path)
    {
        return json{{"frame", frame}, {"tap", path}}.dump() + "\n";
    }

    json Record()
    {
        const auto text = engine::FileIO::ReadFile(data / "quor.dat");
        EXPECT_TRUE(text.has_value());
        const auto decoded = engine::Base64::Decode(text.value_or(""));
        EXPECT_TRUE(decoded.has_value());
        return json::parse(decoded.value_or("null"));
    }
    void WriteRecord(const json& record)
    {
        std::ofstream(data / "quor.dat", std::ios::trunc) << engine::Base64::Encode(record.dump());
    }
    // A player's record made by the program itself, then given coins and, when asked, every
    // hero item, so that chests yield duplicates to refund.
    json StartingRecord(int coins, bool ownHeroItems)
    {
        const auto made = RunProgram(QuorBinary(), Args("ChestShowcase", 2));
        EXPECT_EQ(made.exitCode, 0) << made.err;
        json record = Record();
        record["CurrencyBalance"] = coins;
        if (ownHeroItems)
            for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
                if (item->Rarity == CosmeticRarity::HERO && !item->IsDefaultItem)
                    record["OwnedCosmeticItems"]["itemIds"].push_back(item->itemId);
        WriteRecord(record);
        return record;
    }
    static std::multiset<int> Ids(const json& list) { return {list["itemIds"].begin(), list["itemIds"].end()}; }
    static std::multiset<int> Minus(std::multiset<int> a, const std::multiset<int>& b)
    {
        for (const int id : b)
            if (auto it = a.find(id); it != a.end())
                a.erase(it);
        return a;
    }

    // The coins and items of `after` (a record loaded again, owed coins settled) are those of
    // `before`, either untouched or with exactly one silver chest bought: its two items owned, the
    // new ones unseen, and every duplicate's refund paid once.
    void ExpectOneChestOrNone(const json& before, const json& after, bool chestBought)
    {
        EXPECT_EQ(after["OwedCurrencyBalance"], 0) << "owed coins are paid out at the load";
        const auto gained = Minus(Ids(after["OwnedCosmeticItems"]), Ids(before["OwnedCosmeticItems"]));
        EXPECT_TRUE(Minus(Ids(before["OwnedCosmeticItems"]), Ids(after["OwnedCosmeticItems"])).empty());
        if (gained.empty()) {
            EXPECT_FALSE(chestBought) << "the chest bought before the stop is gone";
            EXPECT_EQ(after["CurrencyBalance"], before["CurrencyBalance"]);
            EXPECT_EQ(Ids(after["UnseenCosmeticItems"]), Ids(before["UnseenCosmeticItems"]));
            return;
        }
        ASSERT_EQ(gained.size(), 2u) << "a silver chest holds two items";
        EXPECT_EQ(std::set<int>(gained.begin(), gained.end()).size(), 2u);
        int refunds = 0;
        std::multiset<int> fresh;
        for (const int id : gained) {
            if (Ids(before["OwnedCosmeticItems"]).contains(id))
                refunds += CosmeticCatalogue::GetItemRefundAmountById(id);
            else
                fresh.insert(id);
        }
        EXPECT_EQ(after["CurrencyBalance"].get<int>(), before["CurrencyBalance"].get<int>() - 90 + refunds);
        EXPECT_EQ(Minus(Ids(after["UnseenCosmeticItems"]), Ids(before["UnseenCosmeticItems"])), fresh);
    }

    // Buys a silver chest and taps it open; the program is stopped once `marker` is printed.
    // `chestBought`: by the time of the marker the purchase is on disk, or is saved by the quit.
    void StopDuringTheReveal(const std::string& marker, int signal, bool chestBought)
    {
        const json before = StartingRecord(500, true);
        const std::string script = Tap(10, std::string(SHOP) + "ShopPanel/ChestPage1/BuyButton") +
                                   Tap(20, std::string(SHOP) + "ChestOpenPanel/OpenSpot/blue_chest/Closed");
        const auto stopped = RunProgramUntilOutput(QuorBinary(), Args("ChestShowcase", 3000, script), marker, signal);
        ASSERT_NE((stopped.out + stopped.err).find(marker), std::string::npos) << stopped.out << stopped.err;
        const auto again = RunProgram(QuorBinary(), Args("ChestShowcase", 2));
        ASSERT_EQ(again.exitCode, 0) << again.err;
        ExpectOneChestOrNone(before, Record(), chestBought);
    }

    // The starting record of a player who has been through the tutorial and today's reward, so
    // that the game opens on its home screen; the chest shop is the home screen's Chests button.
    json ReturningPlayer(int coins)
    {
        json record = StartingRecord(coins, true);
        testing_support::MakeReturningPlayer(record);
        WriteRecord(record);
        return record;
    }
    std::vector<std::string> HomeArgs(int frames, const std::string& script)
    {
        auto args = Args("", frames, script);
        args.erase(args.begin() + 1, args.begin() + 3); // no --scene: the loading scene, then home
        return args;
    }
    // From the home screen: buys a silver chest, opens it, watches the reroll's video to its end
    // and taps the new chest open.
    static std::string BuyAndReroll()
    {
        const std::string shop = "FrontEnd/ChestShop/";
        return Tap(20, "FrontEnd/BottomButtons/ShopButton") + Tap(40, shop + "ShopPanel/ChestPage1/BuyButton") +
               Tap(50, shop + "ChestOpenPanel/OpenSpot/blue_chest/Closed") +
               Tap(150, shop + "ChestContentsPanel/RerollContainer/RerollButton") +
               Tap(480, shop + "ChestOpenPanel/OpenSpot/blue_chest/Closed");
    }
    // The ids the reveals showed, in order ("Loot #0: 103 (already owned)").
    static std::vector<int> RevealedIds(const std::string& log)
    {
        std::vector<int> ids;
        for (std::size_t at = log.find("Loot #"); at != std::string::npos; at = log.find("Loot #", at + 1))
            ids.push_back(std::stoi(log.substr(log.find(": ", at) + 2)));
        return ids;
    }

    testing_support::TempDir data;
};

} // namespace

TEST_F(ShopSession, QuittingInTheMiddleOfAChestsRevealKeepsItsItemsAndRefundsExactlyOnce)
{
    StopDuringTheReveal("Loot #0:", SIGTERM, true);
}

TEST_F(ShopSession, AKillInTheMiddleOfAChestsRevealLosesAndDoublesNothing)
{
    StopDuringTheReveal("[SaveController] Save completed!", SIGKILL, true);
}

TEST_F(ShopSession, AKillRightAfterThePurchaseLosesAndDoublesNothing)
{
    // The save may or may not have reached the disk: either the chest or nothing.
    StopDuringTheReveal("[ChestShopManager] OnChestPurchased()", SIGKILL, false);
}

TEST_F(ShopSession, APlayerBuysASilverChestClaimsBothItemsEquipsOneAndBuysAMod)
{
    // The cheapest mod sold for coins costs 500, so the player starts with that and the chest's 90.
    const json before = StartingRecord(590, false);
    const std::string chest = Tap(10, std::string(SHOP) + "ShopPanel/ChestPage1/BuyButton") +
                              Tap(20, std::string(SHOP) + "ChestOpenPanel/OpenSpot/blue_chest/Closed") +
                              Tap(120, std::string(SHOP) + "ChestContentsPanel/Grid/Loot0") +
                              Tap(125, std::string(SHOP) + "ChestContentsPanel/Grid/Loot1");
    auto run = RunProgram(QuorBinary(), Args("ChestShowcase", 180, chest));
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    const json bought = Record();
    const auto won = Minus(Ids(bought["OwnedCosmeticItems"]), Ids(before["OwnedCosmeticItems"]));
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(bought["CurrencyBalance"], 500) << "a new player's chest holds no duplicates";
    EXPECT_EQ(bought["OwedCurrencyBalance"], 0);

    // Equips the won item that shows in the first rows of its tab (seed 9 draws two accessories).
    const std::map<CosmeticType, std::string> tabs{{CosmeticType::SKIN, "SkinsTab/SkinRow/Grid/"},
                                                   {CosmeticType::ACCESSORY, "AccessoriesTab/AccessoryRow/Grid/"},
                                                   {CosmeticType::PLAYER_EFFECT, "EffectsTab/EffectRow/Grid/"}};
    const std::map<CosmeticType, std::string> tabButtons{
        {CosmeticType::SKIN, "Tab0"}, {CosmeticType::ACCESSORY, "Tab1"}, {CosmeticType::PLAYER_EFFECT, "Tab2"}};
    int equip = 0;
    for (const int id : won) {
        const CosmeticItem& item = CosmeticCatalogue::GetItemFromId(id);
        const auto row = CosmeticCatalogue::GetItemsOfType(item.Type);
        const auto place = std::ranges::find(row, id) - row.begin();
        if (item.Type != CosmeticType::SKIN && place < 16)
            equip = id;
    }
    ASSERT_NE(equip, 0) << "the seed's chest holds no accessory or effect in its row's first rows";
    const CosmeticItem& item = CosmeticCatalogue::GetItemFromId(equip);
    // A tab's list slides in when it opens: each tap on a list waits for it to settle.
    const std::string gear =
        Tap(5, std::string(GEAR) + tabButtons.at(item.Type)) +
        Tap(60, std::string(GEAR) + "Tabs/" + tabs.at(item.Type) + "Item" + std::to_string(equip)) +
        Tap(70, std::string(GEAR) + "Tab3") +
        Tap(125, std::string(GEAR) + "Tabs/ModsTab/ModRow/Grid/PermaPowerupShurikens") +
        Tap(135, std::string(GEAR) + "Tabs/ModsTab/ModInfoPanel/Buy");
    run = RunProgram(QuorBinary(), Args("ShopShowcase", 150, gear));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json geared = Record();
    EXPECT_TRUE(Ids(geared["EquippedCosmeticItems"]).contains(equip));
    EXPECT_EQ(geared["CurrencyBalance"], 0);
    EXPECT_EQ(geared["OwnedMods"]["ModIds"], json::array({3}));
    EXPECT_EQ(geared["EquippedMods"]["ModIds"], json::array()) << "bought, not equipped";
    EXPECT_EQ(Ids(geared["OwnedCosmeticItems"]), Ids(bought["OwnedCosmeticItems"]));

    // Equip, Unequip and Equip again, the mod tapped before each (the panel closes after each).
    const std::string panel = std::string(GEAR) + "Tabs/ModsTab/ModInfoPanel/";
    const std::string mod = std::string(GEAR) + "Tabs/ModsTab/ModRow/Grid/PermaPowerupShurikens";
    const std::string equipAndBack = Tap(5, std::string(GEAR) + "Tab3") + Tap(60, mod) + Tap(70, panel + "Equip") +
                                     Tap(80, mod) + Tap(90, panel + "Unequip") + Tap(100, mod) +
                                     Tap(110, panel + "Equip");
    run = RunProgram(QuorBinary(), Args("ShopShowcase", 120, equipAndBack));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    auto count = [&log](const std::string& line) {
        int n = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Equipped mod: PERMA_POWERUP_SHURIKENS"), 2) << log;
    EXPECT_EQ(count("Unequipped mod: PERMA_POWERUP_SHURIKENS"), 1);
    EXPECT_EQ(Record()["EquippedMods"]["ModIds"], json::array({3}));
}

TEST_F(ShopSession, FromTheHomeScreenAVideoRerollsAChestAndThePlayerKeepsTheNewDraw)
{
    const json before = ReturningPlayer(500);
    const std::string shop = "FrontEnd/ChestShop/ChestContentsPanel/Grid/";
    const auto run =
        RunProgram(QuorBinary(), HomeArgs(700, BuyAndReroll() + Tap(600, shop + "Loot0") + Tap(605, shop + "Loot1")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto revealed = RevealedIds(run.out + run.err);
    ASSERT_EQ(revealed.size(), 4u) << "two items, then two more after the reroll";
    const json after = Record();
    ExpectOneChestOrNone(before, after, true);
    EXPECT_EQ(Minus(Ids(after["OwnedCosmeticItems"]), Ids(before["OwnedCosmeticItems"])),
              (std::multiset<int>{revealed[2], revealed[3]}))
        << "the reroll took the first draw back";
    const auto analytics = engine::FileIO::ReadFile(data / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find("chest-reroll-ad-completed"), std::string::npos);
}

// Stopped in the middle of the rerolled chest's reveal, the program comes back with exactly one
// chest booked: the rerolled one when the quit saved, or the one the last save caught.
TEST_F(ShopSession, QuittingOrAKillInTheMiddleOfARerolledRevealLosesAndDoublesNothing)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGKILL");
        const json before = ReturningPlayer(500);
        const auto stopped =
            RunProgramUntilOutput(QuorBinary(), HomeArgs(3000, BuyAndReroll()), "Can reroll? Rerolls:1", signal);
        const auto revealed = RevealedIds(stopped.out + stopped.err);
        ASSERT_GE(revealed.size(), 3u) << stopped.out << stopped.err;
        const auto again = RunProgram(QuorBinary(), HomeArgs(2, ""));
        ASSERT_EQ(again.exitCode, 0) << again.err;
        const json after = Record();
        ExpectOneChestOrNone(before, after, true);
        const auto gained = Minus(Ids(after["OwnedCosmeticItems"]), Ids(before["OwnedCosmeticItems"]));
        if (signal == SIGTERM)
            EXPECT_TRUE(gained.contains(revealed[2])) << "the quit kept the rerolled chest";
        else
            EXPECT_TRUE(gained.contains(revealed[0]) || gained.contains(revealed[2]))
                << "revealed " << ::testing::PrintToString(revealed) << ", gained " << ::testing::PrintToString(gained)
                << "\n"
                << stopped.err << again.err;
    }
}
