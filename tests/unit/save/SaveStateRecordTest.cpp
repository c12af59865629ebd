/*
 * Exercises SaveState as the single way to read and change the player's record: default contents,
 * update steps, level records, items, mods, currency, play time and language. Most tests act on
 * the record made by the fixture, subscribe to the events they care about, make a change and
 * compare both the stored value and what the events delivered. Some write through Data() instead,
 * to set up contents that the normal calls wouldn't produce. The last test uses a SaveState
 * without a record, where reading a value throws.
 */
#include "save/SaveState.h"

#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Preferences.h"
#include "save/DataStoreJson.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class SaveStateRecord : public testing::Test {
protected:
    // Gives every test a record to work on. Without one, getters such as CurrencyBalance throw
    // std::logic_error.
    SaveStateRecord() { state.CreateNewDefaultDataStore(); }

    // The folder and the preferences are declared before state because members are built in that
    // order and destroyed in reverse: both exist when SaveState is constructed and outlast it.
    testing_support::TempDir folder;
    engine::Preferences prefs;
    SaveState state{prefs, folder.Path()};
};

TEST_F(SaveStateRecord, NewPlayerOwnsAndWearsTheStartingItems)
{
    // ElementsAre also checks the order. Item 101 is owned but not worn, and it's the one item
    // that starts as unseen.
    EXPECT_THAT(state.OwnedCosmeticItems().itemIds, ElementsAre(100, 101, 200, 300));
    EXPECT_THAT(state.UnseenCosmeticItems().itemIds, ElementsAre(101));
    EXPECT_THAT(state.EquippedCosmeticItems().itemIds, ElementsAre(100, 200, 300));
    // ToString writes the separator after every id, the last one included.
    EXPECT_EQ(state.OwnedCosmeticItems().ToString(), "100, 101, 200, 300, ");
}

TEST_F(SaveStateRecord, FirstStartStepsBringANewRecordUpToDate)
{
    testing_support::LogCapture log;
    // Switched on first so that the check for false below proves that an update step turned it
    // off.
    state.SetIsRecordingEnabled(true);
    state.ApplyDataUpdates(ReleaseDate::APRIL_2018_MISSIONS);

    EXPECT_EQ(state.LastAppliedUpdateReleaseDate(), ReleaseDate::APRIL_2018_MISSIONS);
    EXPECT_EQ(state.ConsecutiveLoginDays(), 1);
    EXPECT_FALSE(state.IsRecordingEnabled());
    for (auto [set, levels] :
         {std::pair{LevelSetIdentifier::Classic, 30}, std::pair{LevelSetIdentifier::Wastelands, 20}}) {
        // After the updates the records run from 1 to the level count. No record with index 0 is
        // created here.
        const auto& records = state.Data()->LevelRecords.at(set);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(levels));
        EXPECT_EQ(records.begin()->first, 1);
        EXPECT_EQ(records.rbegin()->first, levels);
        for (const auto& [key, stats] : records)
            EXPECT_EQ(stats, (LevelStats{key, false, false, 0}));
    }
    // The logged level name is the set's scene name prefix followed by the number. Classic's
    // prefix is empty, which leaves a plain "1", and the flag is written as "False" with a
    // capital.
    EXPECT_TRUE(log.Contains("[SaveState] SetHasReceivedLevelReward(1, False)"));
    EXPECT_TRUE(log.Contains("[SaveState] SetHasReceivedLevelReward(Wastelands20, False)"));
    EXPECT_EQ(log.Lines().back(), "Updating to latest patch : APRIL_2018_MISSIONS");
}

TEST_F(SaveStateRecord, UpdateStepsAfterTheStoredOneOnly)
{
    // With MARCH_2018 stored, the steps that reset the login days and create the level records
    // must not run again: 6 days stay 6 instead of becoming 1, and no level records appear.
    state.SetLastAppliedUpdateReleaseDate(ReleaseDate::MARCH_2018);
    state.SetConsecutiveLoginDays(6);
    state.ApplyDataUpdates(ReleaseDate::APRIL_2018_MISSIONS);
    EXPECT_EQ(state.ConsecutiveLoginDays(), 6);
    EXPECT_TRUE(state.Data()->LevelRecords.empty());
}

TEST_F(SaveStateRecord, LevelKeysShareRecordsTheWayStoredFilesExpect)
{
    // Level 1 complete (index 0) with its reward (number 1); level 2 failed three times (index 1).
    state.SetLevelComplete(LevelSetIdentifier::Classic, 0);
    state.SetHasReceivedLevelReward(LevelSetIdentifier::Classic, 1, true);
    for (int i = 0; i < 3; ++i)
        state.AddDeathForLevel(LevelSetIdentifier::Classic, 1);

    // Completion and deaths are stored by index from 0, rewards by number from 1, all in one map.
    // Record 1 therefore mixes the reward of level 1 with the three deaths of level 2. Moving
    // either call to the other numbering would misread existing saves.
    const auto& classic = state.Data()->LevelRecords.at(LevelSetIdentifier::Classic);
    EXPECT_EQ(classic.at(0), (LevelStats{0, true, false, 0}));
    EXPECT_EQ(classic.at(1), (LevelStats{1, false, true, 3}));
    EXPECT_TRUE(state.IsLevelComplete(LevelSetIdentifier::Classic, 0));
    EXPECT_FALSE(state.IsLevelComplete(LevelSetIdentifier::Classic, 1));
    EXPECT_EQ(state.GetDeathsForLevel(LevelSetIdentifier::Classic, 5), 0);
    EXPECT_FALSE(state.GetHasReceivedLevelReward(LevelSetIdentifier::Wastelands, 1));
    // The reward query above was the first use of this set and left an empty map behind. Without
    // that entry, at() would throw.
    EXPECT_TRUE(state.Data()->LevelRecords.at(LevelSetIdentifier::Wastelands).empty()) << "reads store an empty map";
    // Fixes the written form as well: compact JSON, the level number as a string key and the
    // members in this order.
    EXPECT_NE(DataStoreJson::Write(*state.Data())
                  .find(R"("1":{"LevelNumber":1,"HasBeenCompleted":false,"HasReceivedReward":true,"DeathCount":3})"),
              std::string::npos);
}

TEST_F(SaveStateRecord, TutorialAndHasPlayed)
{
    EXPECT_FALSE(state.HasPlayed());
    // Completing Classic index 3 is enough to make both the tutorial and the has-played queries
    // true.
    state.SetLevelComplete(LevelSetIdentifier::Classic, 3);
    EXPECT_TRUE(state.HasCompletedTutorial());
    EXPECT_TRUE(state.HasPlayed());
}

TEST_F(SaveStateRecord, HighestLevelUnlockedNeverDrops)
{
    EXPECT_EQ(state.GetHighestLevelUnlockedForSet(LevelSetIdentifier::Classic), 0);
    state.SetHighestLevelUnlockedForSet(LevelSetIdentifier::Classic, 7);
    // A lower value is ignored, so replaying an early level can't lock later ones: 7 stays after 3
    // is set.
    state.SetHighestLevelUnlockedForSet(LevelSetIdentifier::Classic, 3);
    EXPECT_EQ(state.GetHighestLevelUnlockedForSet(LevelSetIdentifier::Classic), 7);
}

TEST_F(SaveStateRecord, EquippingASkinReplacesTheOldOneAndMarksItSeen)
{
    // The handlers copy the ids, so each entry shows the list as it was when the event was raised,
    // whatever happens to it afterwards.
    std::vector<std::vector<int>> equippedSeen, unseenSeen;
    state.OnEquippedItemsUpdated += [&](const CosmeticItemList& l) { equippedSeen.push_back(l.itemIds); };
    state.OnUnseenItemsUpdated += [&](const CosmeticItemList& l) { unseenSeen.push_back(l.itemIds); };

    state.EquipCosmeticItem(101);

    // The list was 100, 200, 300. The old skin 100 is taken out and 101 is added at the end, while
    // items of other types keep their places.
    EXPECT_THAT(state.EquippedCosmeticItems().itemIds, ElementsAre(200, 300, 101));
    EXPECT_EQ(state.GetEquippedCosmeticItemByType(CosmeticType::SKIN), 101);
    EXPECT_TRUE(state.UnseenCosmeticItems().itemIds.empty());
    EXPECT_THAT(equippedSeen, ElementsAre(ElementsAre(200, 300, 101)));
    // Item 101 was the only unseen one, so a single event arrives with an empty list.
    EXPECT_THAT(unseenSeen, ElementsAre(testing::IsEmpty()));
}

TEST_F(SaveStateRecord, UnseenAndEquippedQueriesByType)
{
    EXPECT_TRUE(state.HasUnseenItemOfType(CosmeticType::SKIN));
    EXPECT_FALSE(state.HasUnseenItemOfType(CosmeticType::ACCESSORY));
    state.AddCosmeticItemToUnseenItems(205);
    EXPECT_TRUE(state.HasUnseenItemOfType(CosmeticType::ACCESSORY));
    state.RemoveCosmeticItemFromInventory(200);
    // Written straight into the record to leave no player effect equipped. The query then answers
    // 0 instead of failing.
    state.Data()->EquippedCosmeticItems.itemIds = {100};
    EXPECT_EQ(state.GetEquippedCosmeticItemByType(CosmeticType::PLAYER_EFFECT), 0);
}

TEST_F(SaveStateRecord, IdsTheCatalogueNoLongerHasMatchNoType)
{
    // Stored directly, because equipping 999 through SaveState throws. Queries have to pass over
    // an unknown id and go on: 300 is still found although 999 stands before it.
    state.Data()->UnseenCosmeticItems.itemIds = {999};
    state.Data()->EquippedCosmeticItems.itemIds = {999, 300};
    EXPECT_FALSE(state.HasUnseenItemOfType(CosmeticType::SKIN));
    EXPECT_EQ(state.GetEquippedCosmeticItemByType(CosmeticType::PLAYER_EFFECT), 300);
    EXPECT_THROW(state.EquipCosmeticItem(999), std::exception) << "equipping an unknown id is a programming error";
}

TEST_F(SaveStateRecord, OwnedListsKeepDuplicatesAndRemoveOneAtATime)
{
    int ownedEvents = 0;
    state.OnOwnedItemsUpdated += [&] { ++ownedEvents; };
    // Two copies go in and one comes out, so the item is still owned. Adding the duplicate raises
    // an event of its own, which makes three in all.
    state.AddCosmeticItemToInventory(150);
    state.AddCosmeticItemToInventory(150);
    state.RemoveCosmeticItemFromInventory(150);
    EXPECT_TRUE(state.DoesOwnCosmeticItem(150));
    EXPECT_EQ(ownedEvents, 3);
}

TEST_F(SaveStateRecord, EveryPlayerHasTwoModSlots)
{
    EXPECT_EQ(state.EquippableModCapacity(), 2);
    // A new player already owns MINI_NINJA, while BULLETPROOF has to be added first.
    EXPECT_TRUE(state.ModIsOwned(EquippableModType::MINI_NINJA));
    EXPECT_FALSE(state.ModIsOwned(EquippableModType::BULLETPROOF));
    state.AddModToInventory(EquippableModType::BULLETPROOF);
    EXPECT_TRUE(state.ModIsOwned(EquippableModType::BULLETPROOF));

    int modEvents = 0;
    state.OnEquippedModsUpdated += [&](const EquippableModList&) { ++modEvents; };
    // With a capacity of 2, the first mod leaves one slot free and the second fills it. Two equips
    // and one unequip give the three events counted at the end.
    state.EquipMod(EquippableModType::BULLETPROOF);
    EXPECT_TRUE(state.HasFreeSlotToEquipMod());
    state.EquipMod(EquippableModType::DOUBLE_COINS);
    EXPECT_FALSE(state.HasFreeSlotToEquipMod());
    state.UnequipMod(EquippableModType::BULLETPROOF);
    EXPECT_TRUE(state.ModIsEquipped(EquippableModType::DOUBLE_COINS));
    EXPECT_FALSE(state.ModIsEquipped(EquippableModType::BULLETPROOF));
    EXPECT_EQ(modEvents, 3);
}

TEST_F(SaveStateRecord, BalanceChangesAreAnnounced)
{
    std::vector<int> balances;
    int declined = 0;
    state.OnCurrencyBalanceUpdated += [&](int b) { balances.push_back(b); };
    state.OnCurrencyBalanceDeclined += [&] { ++declined; };

    state.SetCurrencyBalance(150);
    // The limit is inclusive: a balance of 150 pays a price of 150 but not 151.
    EXPECT_TRUE(state.CanAfford(150));
    EXPECT_FALSE(state.CanAfford(151));
    state.SetCurrencyBalance(50);

    EXPECT_THAT(balances, ElementsAre(150, 50));
    // The declined event is raised for a drop only. The rise to 150 didn't count, the fall to 50
    // did.
    EXPECT_EQ(declined, 1);
    state.SetOwedCurrencyBalance(30);
    // The total adds the owed coins to the balance: 50 + 30 = 80.
    EXPECT_EQ(state.TotalCurrency(), 80);
    EXPECT_THAT(balances, ElementsAre(150, 50)) << "owed coins raise no event";
}

TEST_F(SaveStateRecord, BalanceChangesReachTheMissions)
{
    std::vector<std::pair<int, int>> seen;
    Tallowby::Missions::MissionSaveData missionRecord;
    Tallowby::Missions::MissionControllerCallbacks callbacks;
    // The callback receives events through their base type. The cast gives null for other kinds,
    // so only balance changes are recorded.
    callbacks.preTriggerCallback = [&](Tallowby::Missions::MissionEventBase& evt) {
        if (auto* e = Tallowby::Missions::MissionEventAs<Tallowby::Missions::MissionEvent_CurrencyBalanceUpdated>(evt))
            seen.emplace_back(e->NewBalance, e->ChangeInBalance);
    };
    // The controller is never handed to the SaveState, yet it must see the changes. It's created
    // before the first one, and after the record and callbacks it is given.
    Tallowby::Missions::MissionController missions(missionRecord, callbacks,
                                                   [](const std::string&) { return nullptr; });

    state.SetCurrencyBalance(250);
    state.SetCurrencyBalance(150);
    // Each event carries the new balance and the signed difference from the old one: 0 to 250 is
    // +250, then 250 to 150 is -100.
    EXPECT_THAT(seen, ElementsAre(std::pair{250, 250}, std::pair{150, -100}));
}

TEST_F(SaveStateRecord, NullRecordIsRefusedAndTheSameOneIsNotReloaded)
{
    int loads = 0;
    auto subscription = state.SubscribeLoaded([&](SaveState&) { ++loads; });
    testing_support::LogCapture log;
    // A refused null leaves the fixture's record in place, so later reads keep working.
    state.SetDataStore(nullptr);
    EXPECT_TRUE(log.Contains("Attempt to set data store to null ignored"));
    EXPECT_NE(state.Data(), nullptr);

    auto record = std::make_shared<DataStore>();
    state.SetDataStore(record);
    // Setting the record that is already current announces nothing. Of the three calls in this
    // test, one counts as a load.
    state.SetDataStore(record);
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveStateRecord, LoadingAnnouncesEverythingInOrder)
{
    std::vector<std::string> order;
    auto subscription = state.SubscribeLoaded([&](SaveState&) { order.push_back("Loaded"); });
    state.OnCurrencyBalanceUpdated += [&](int) { order.push_back("Currency"); };
    state.OnRecordingEnabledUpdated += [&](bool) { order.push_back("Recording"); };
    state.OnOwnedItemsUpdated += [&] { order.push_back("Owned"); };
    state.OnEquippedItemsUpdated += [&](const CosmeticItemList&) { order.push_back("Equipped"); };
    state.OnUnseenItemsUpdated += [&](const CosmeticItemList&) { order.push_back("Unseen"); };
    state.OnEquippedModsUpdated += [&](const EquippableModList&) { order.push_back("Mods"); };

    state.SetDataStore(std::make_shared<DataStore>());
    // Loaded comes first, so its subscribers run before those of the single values. ElementsAre
    // wants the exact list, so this also states that loading raises no mods event, although a
    // handler for it is attached.
    EXPECT_THAT(order, ElementsAre("Loaded", "Currency", "Recording", "Owned", "Equipped", "Unseen"));
}

TEST_F(SaveStateRecord, FeaturedGameRewardFlag)
{
    state.SetHasClaimedCurrentFeaturedGameReward(true);
    // A claimed reward is stored as a named entry in the list, in the same style as the entries
    // taken over from old preferences.
    EXPECT_THAT(state.Data()->ClaimedFeatureRewards, ElementsAre("claimed-glimmerdash-reward"));
    state.SetHasClaimedCurrentFeaturedGameReward(false);
    EXPECT_FALSE(state.HasClaimedCurrentFeaturedGameReward());
}

TEST_F(SaveStateRecord, PlayTime)
{
    // 0.0166 s is 16.6 ms. The getter shows the whole 16, but the remaining 0.6 must be carried
    // over to the next call.
    state.AddToTimePlayed(0.0166f);
    EXPECT_EQ(state.LifetimeTimePlayedMS(), 16);
    // A minute of 1/60 s frames is a minute, not the 57.6 s of whole milliseconds per frame.
    for (int frame = 1; frame < 3600; ++frame)
        state.AddToTimePlayed(1.0f / 60.0f);
    // The first call and the 3599 frames add up to about 59,999.9 ms. The tolerance of 2 ms
    // absorbs the slightly short first frame and float rounding.
    EXPECT_NEAR(state.LifetimeTimePlayedMS(), 60'000, 2);

    struct Case {
        std::int64_t ms;
        const char* pretty;
    };
    // Hours don't roll over into days: 25 * 3600 + 61 seconds reads as 25 hours, 1 minute and 1
    // second. Parts of a second are cut off, so 59,999 ms shows 59 seconds. The last case, 100,000
    // hours, is too many milliseconds for 32 bits.
    for (auto [ms, pretty] :
         {Case{(25 * 3600 + 61) * 1000LL, "25 hours, 01 mins, 01 secs"}, Case{59'999, "00 hours, 00 mins, 59 secs"},
          Case{0, "00 hours, 00 mins, 00 secs"}, Case{360'000'000'000LL, "100000 hours, 00 mins, 00 secs"}}) {
        state.Data()->TimePlayedMS = ms;
        EXPECT_EQ(state.PlayedPretty(), pretty);
    }
    state.Data()->TimePlayedMS = 61'500;
    // Whole seconds are cut, not rounded: 61,500 ms gives 61.
    EXPECT_EQ(state.LifetimeTimePlayed(), 61);
}

TEST_F(SaveStateRecord, MissionLevelAndLanguage)
{
    // The mission level is one more than the number of rewards claimed, so 4 gives 5 and a new
    // player starts at 1.
    state.MissionSaveData().MissionRewardsClaimed = 4;
    EXPECT_EQ(state.MissionLevel(), 5);
    // With nothing stored in the preferences, the language is "en".
    EXPECT_EQ(state.Language(), "en");
    state.SetLanguage("ko");
    EXPECT_EQ(prefs.GetString("language-key"), "ko");
    EXPECT_EQ(state.Language(), "ko");
    EXPECT_EQ(DataStoreJson::Write(*state.Data()).find("ko"), std::string::npos) << "not part of the record";
}

TEST(SaveStateWithoutRecord, ReadingBeforeTheFirstLoadIsAProgrammingError)
{
    // Doesn't use the fixture, whose constructor would create a record. Data() may be called in
    // this state and returns null, which lets a caller test for a record before reading values.
    engine::Preferences prefs;
    SaveState state(prefs, ".");
    EXPECT_EQ(state.Data(), nullptr);
    EXPECT_THROW(state.CurrencyBalance(), std::logic_error);
}

} // namespace
