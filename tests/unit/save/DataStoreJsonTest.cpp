/*
 * Pins the JSON text that DataStoreJson writes for a DataStore and the way it reads that text
 * back. Write gives compact text with its members in a fixed order. Read returns no value for a
 * JSON null and a record for an object, and throws FormatError for broken JSON, other top-level
 * values and members of the wrong type. Missing members keep their defaults and unknown ones are
 * dropped, so records with fewer or more members still load.
 */
#include "save/DataStoreJson.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Compared as a whole, so spacing, member order and each default are all pinned, and a change to
// any of them shows here. Dates that were never set are year one without a suffix, the text of
// DateTime::MinValue().
const std::string DEFAULT_RECORD_TEXT =
    R"({"LastAppliedUpdateReleaseDate":-1,"SaveSystemVersion":2,"ClaimedFeatureRewards":[],)"
    R"("LevelRecords":{},"HighestLevelUnlocked":{},"CurrencyBalance":0,"OwedCurrencyBalance":0,)"
    R"("Highscore":0,"NextHintToShow":0,"IsMuted":false,"IsRecordingEnabled":false,"NumGamesPlayed":0,)"
    R"("HasClaimedFacebookReward":false,"TimePlayedMS":0,"HasClaimedDailyRewardToday":false,)"
    R"("ConsecutiveLoginDays":0,"LastLoginDate":"0001-01-01T00:00:00",)"
    R"("MissionSaveData":{"MissionsCompleted":0,"MissionRewardsClaimed":0,"MissionPoolCompletionCount":{},)"
    R"("MissionPoolName":"","MissionCompletionStatus":[],"CurrentMissions":{},"HasSeenMissionTutorial":false},)"
    R"("SavedAt":"0001-01-01T00:00:00","OwnedCosmeticItems":{"itemIds":[]},"UnseenCosmeticItems":{"itemIds":[]},)"
    R"("EquippedCosmeticItems":{"itemIds":[]},"OwnedMods":{"ModIds":[]},"EquippedMods":{"ModIds":[]}})";

std::string Member(const std::string& text, const std::string& name)
{
    // ordered_json keeps members in the order of the text; plain nlohmann::json would sort them by
    // name and hide a wrong order. A missing name makes at() throw, which fails the test.
    auto json = nlohmann::ordered_json::parse(text);
    return json.at(name).dump();
}

TEST(DataStoreJson, DefaultRecordIsOneCompactObjectInMemberOrder)
{
    EXPECT_EQ(DataStoreJson::Write(DataStore{}), DEFAULT_RECORD_TEXT);
}

TEST(DataStoreJson, LevelRecordsUseSetNamesAndDecimalKeys)
{
    // Classic level 1 completed with its reward, then level 2 failed three times.
    DataStore record;
    // LevelRecordsFor gives a reference into the record and makes the set's map if there is none
    // yet, so the two entries land in the record itself. Keys count from 0: level 1 is stored
    // under 0. The values in braces are level number, completed, reward received and death count.
    auto& classic = record.LevelRecordsFor(LevelSetIdentifier::Classic);
    classic[0] = LevelStats{0, true, false, 0};
    classic[1] = LevelStats{1, false, true, 3};
    record.HighestLevelUnlocked[LevelSetIdentifier::Classic] = 2;

    const std::string text = DataStoreJson::Write(record);
    EXPECT_EQ(Member(text, "LevelRecords"),
              R"({"Classic":{"0":{"LevelNumber":0,"HasBeenCompleted":true,"HasReceivedReward":false,"DeathCount":0},)"
              R"("1":{"LevelNumber":1,"HasBeenCompleted":false,"HasReceivedReward":true,"DeathCount":3}}})");
    EXPECT_EQ(Member(text, "HighestLevelUnlocked"), R"({"Classic":2})");
    EXPECT_EQ(DataStoreJson::Read(text), record);
}

TEST(DataStoreJson, DateTimesKeepTheirFractionAndKind)
{
    DataStore record;
    // There are 10'000'000 ticks to a second, so 5'000'000 add half a second, written as .5
    // without trailing zeros. The Utc kind becomes the Z at the end; the login date below has no
    // kind and gets no suffix.
    record.SavedAt =
        DateTime::FromTicks(DateTime(2018, 4, 12, 3, 4, 5, DateTimeKind::Utc).Ticks() + 5'000'000, DateTimeKind::Utc);
    record.LastLoginDate = DateTime(2018, 4, 12);
    const std::string text = DataStoreJson::Write(record);
    EXPECT_EQ(Member(text, "SavedAt"), R"("2018-04-12T03:04:05.5Z")");
    EXPECT_EQ(Member(text, "LastLoginDate"), R"("2018-04-12T00:00:00")");

    auto back = DataStoreJson::Read(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->SavedAt.SameAs(record.SavedAt));
    EXPECT_TRUE(back->LastLoginDate.SameAs(record.LastLoginDate));
    EXPECT_EQ(DataStoreJson::Write(*back), text);
}

TEST(DataStoreJson, FullRecordRoundTripsToTheSameText)
{
    DataStore record;
    record.LastAppliedUpdateReleaseDate = ReleaseDate::APRIL_2018_MISSIONS;
    record.ClaimedFeatureRewards = {"claimed-glimmerdash-reward", "claimed-mossling-reward"};
    record.LevelRecordsFor(LevelSetIdentifier::Wastelands)[12] = LevelStats{12, true, true, 7};
    record.HighestLevelUnlocked[LevelSetIdentifier::Wastelands] = 13;
    record.CurrencyBalance = -5;
    record.OwedCurrencyBalance = 25;
    record.Highscore = 991;
    record.IsMuted = true;
    // Nine thousand million does not fit into 32 bits, so this value is lost unless the play time
    // is carried as a 64-bit number throughout.
    record.TimePlayedMS = 9'000'000'000LL;
    // Seven fraction digits go down to a single tick. The offset has to survive as well: the time
    // is stored with +02:00, not converted to UTC.
    record.LastLoginDate = DateTime::ParseIso("2018-04-12T05:04:05.1234567+02:00");
    // The quotes need escaping in JSON, and the last two bytes are one UTF-8 letter that must come
    // back unchanged.
    record.MissionSaveData.MissionPoolName = "Pool \"2\" \xC3\xA9";
    record.MissionSaveData.MissionPoolCompletionCount["Pool1"] = 3;
    record.MissionSaveData.MissionCompletionStatus = {true, false, true};
    record.MissionSaveData.CurrentMissions[0] = 14;
    // 101 occurs twice because the list has to keep duplicates as well as order.
    record.OwnedCosmeticItems.itemIds = {100, 101, 101};
    record.EquippedMods.ModIds = {0, 1000};

    const std::string text = DataStoreJson::Write(record);
    auto back = DataStoreJson::Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    EXPECT_EQ(DataStoreJson::Write(*back), text);
    EXPECT_EQ(Member(text, "LastLoginDate"), R"("2018-04-12T05:04:05.1234567+02:00")");
    EXPECT_EQ(nlohmann::json::parse(text)["MissionSaveData"]["CurrentMissions"].dump(), R"({"0":14})");
}

TEST(DataStoreJson, CurrentMissionsAreWrittenAndReadInTheOrderTheyWereDrawn)
{
    DataStore record;
    // The keys 5, 11, 8 are in neither numeric order (5, 8, 11) nor text order (11, 5, 8), so a
    // sorting container on the way out or in would fail this test.
    record.MissionSaveData.CurrentMissions = {{5, 1}, {11, 0}, {8, 3}};
    const std::string text = DataStoreJson::Write(record);
    EXPECT_NE(text.find(R"("CurrentMissions":{"5":1,"11":0,"8":3})"), std::string::npos) << text;
    auto back = DataStoreJson::Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MissionSaveData.CurrentMissions, (Tallowby::Missions::MissionProgressMap{{5, 1}, {11, 0}, {8, 3}}));
}

TEST(DataStoreJson, NullTextIsNoRecord)
{
    // A null is told apart from a fault: it gives an empty result, where broken text throws. White
    // space around it does not matter.
    EXPECT_FALSE(DataStoreJson::Read("null").has_value());
    EXPECT_FALSE(DataStoreJson::Read("  null ").has_value());
}

TEST(DataStoreJson, MissingMembersKeepDefaultsAndUnknownOnesAreDropped)
{
    // FutureMember is skipped together with its nested value, and since the record has no place
    // for it, it is gone from the next text written.
    auto record = DataStoreJson::Read(R"({"CurrencyBalance":40,"FutureMember":{"x":[1,2]},"SaveSystemVersion":9})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->CurrencyBalance, 40);
    EXPECT_TRUE(record->OwnedMods.ModIds.empty());
    EXPECT_EQ(record->SaveSystemVersion, 2) << "written for readers, never read back";

    const std::string text = DataStoreJson::Write(*record);
    EXPECT_EQ(text.find("FutureMember"), std::string::npos);
}

TEST(DataStoreJson, NullNestedRecordsReadAsEmptyOnes)
{
    // Null is taken as empty where a nested record, map or list is expected, unlike null for a
    // number, which is refused in the NullForInt case. Classic still gets its entry, with no
    // levels in it.
    auto record = DataStoreJson::Read(R"({"OwnedMods":null,"MissionSaveData":null,"LevelRecords":{"Classic":null},)"
                                      R"("OwnedCosmeticItems":{"itemIds":null}})");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->OwnedMods.ModIds.empty());
    EXPECT_EQ(record->MissionSaveData, Tallowby::Missions::MissionSaveData{});
    EXPECT_TRUE(record->LevelRecords.at(LevelSetIdentifier::Classic).empty());
}

TEST(DataStoreJson, UnknownLevelSetIsSkippedNotFatal)
{
    testing_support::LogCapture log;
    // A level set can be given by number as well as by name: "1" reads as Wastelands. "Mountains"
    // fits no set, so its entry is left out and logged while the rest of the record loads.
    auto record = DataStoreJson::Read(R"({"LevelRecords":{"Mountains":{"0":{"DeathCount":1}},)"
                                      R"("Wastelands":{"2":{"DeathCount":4}}},"HighestLevelUnlocked":{"1":3}})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LevelRecords.size(), 1u);
    EXPECT_EQ(record->LevelRecords.at(LevelSetIdentifier::Wastelands).at(2).DeathCount, 4);
    EXPECT_EQ(record->HighestLevelUnlocked.at(LevelSetIdentifier::Wastelands), 3);
    EXPECT_TRUE(log.AnyContaining("Mountains"));
}

// One faulty input: the name of its test case, the text to read, and a fragment the error message
// must contain, often the path of the member at fault.
struct BadText {
    const char* name;
    const char* text;
    const char* mentions;
};

// GoogleTest finds this function through the argument's namespace and prints a failing case as its
// JSON text instead of as raw bytes. It has to stay in the same namespace as BadText.
void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.text; }

class DataStoreJsonRejects : public testing::TestWithParam<BadText> {};

TEST_P(DataStoreJsonRejects, WithAMessageNamingTheFault)
{
    const BadText& bad = GetParam();
    // Only FormatError is caught, so an exception of another type, such as one from the JSON
    // library, escapes and fails the test.
    try {
        DataStoreJson::Read(bad.text);
        FAIL() << "accepted " << bad.text;
    } catch (const DataStoreJson::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find(bad.mentions), std::string::npos) << e.what();
    }
}

// 2147483648 is one more than a 32-bit integer can hold, and 2018-02-30 has the right form but is
// no real date. Nested faults are named by a dotted path: true as the death count of level 3 gives
// LevelRecords.Classic.3.DeathCount. The function at the end takes the test name from the row, so
// names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataStoreJsonRejects,
    testing::Values(BadText{"NotJson", "Hello, world", "parse error"},
                    BadText{"Truncated", R"({"CurrencyBalance":1)", "parse"},
                    BadText{"Array", "[1,2,3]", "JSON object"}, BadText{"Number", "42", "JSON object"},
                    BadText{"StringForInt", R"({"CurrencyBalance":"lots"})", "CurrencyBalance"},
                    BadText{"NullForInt", R"({"Highscore":null})", "Highscore"},
                    BadText{"IntForBool", R"({"IsMuted":1})", "IsMuted"},
                    BadText{"Int32Overflow", R"({"CurrencyBalance":2147483648})", "out of range"},
                    BadText{"Fraction", R"({"NumGamesPlayed":1.5})", "NumGamesPlayed"},
                    BadText{"BadDate", R"({"SavedAt":"2018-02-30T00:00:00"})", "SavedAt"},
                    BadText{"DateNotString", R"({"LastLoginDate":20180101})", "LastLoginDate"},
                    BadText{"ListNotArray", R"({"OwnedCosmeticItems":{"itemIds":{}}})", "OwnedCosmeticItems.itemIds"},
                    BadText{"BadLevelKey", R"({"LevelRecords":{"Classic":{"one":{}}}})", "LevelRecords.Classic.one"},
                    BadText{"DeepWrongType", R"({"LevelRecords":{"Classic":{"3":{"DeathCount":true}}}})",
                            "LevelRecords.Classic.3.DeathCount"},
                    BadText{"MissionFlags", R"({"MissionSaveData":{"MissionCompletionStatus":[true,3]}})",
                            "MissionCompletionStatus"}),
    [](const testing::TestParamInfo<BadText>& info) { return info.param.name; });

TEST(DataStoreJson, IntegralFloatsAndLargeCountsRead)
{
    // 5.0 has no fraction and reads as 5, while 1.5 is refused among the cases above. The other
    // two numbers are the largest 64-bit and the smallest 32-bit value, so the range checks must
    // let the limits themselves through.
    auto record = DataStoreJson::Read(
        R"({"NumGamesPlayed":5.0,"TimePlayedMS":9223372036854775807,"CurrencyBalance":-2147483648})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->NumGamesPlayed, 5);
    EXPECT_EQ(record->TimePlayedMS, INT64_MAX);
    EXPECT_EQ(record->CurrencyBalance, INT32_MIN);
}

} // namespace
