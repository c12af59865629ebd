/*
 * Tests the key-value cloud kept in one JSON file, the Base64 coding, and the fake store. A
 * request is answered on a later drain of the queue, both to its own callback and through the
 * DataReceived event. Changes made by another process are found by Poll, which compares the file
 * with what the store already knows; a second store on the same path plays that other process.
 */
#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "platform/services/JsonFileKeyValueStore.h"
#include "platform/services/fakes/FakeKeyValueStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::TempDir;

namespace {

// Requests one key and returns the answer given to the callback. It also checks that the event and
// the callback fire together or not at all. The result is empty if nothing came within one drain,
// so callers test it before use.
std::optional<KeyValueItem> Request(CloudKeyValueStore& store, MainThreadQueue& queue, const std::string& key)
{
    std::optional<KeyValueItem> answer, announced;
    auto sub = store.DataReceived.Subscribe([&](const KeyValueItem& item) { announced = item; });
    store.RequestValue(key, [&](const KeyValueItem& item) { answer = item; });
    EXPECT_FALSE(answer) << "answered inside the call";
    queue.Drain();
    EXPECT_EQ(answer.has_value(), announced.has_value());
    return answer;
}

} // namespace

TEST(JsonFileKeyValueStore, KeepsValuesAndAnswersOnALaterFrame)
{
    TempDir dir;
    MainThreadQueue queue;
    // A NUL, a byte that is not valid UTF-8, a quote and a newline: none of these could stand
    // unescaped in a JSON string, so they show that values survive as plain bytes.
    const Bytes binary = {0, 1, 0xff, '"', '\n'};
    {
        JsonFileKeyValueStore store(dir / "keyvalue.json", queue);
        std::optional<bool> initialized;
        // Subscribing after construction is early enough, because the store announces its start
        // from the queue and not from its constructor.
        auto sub = store.Initialized.Subscribe([&](bool ok) { initialized = ok; });
        queue.Drain();
        EXPECT_EQ(initialized, true);

        auto empty = Request(store, queue, "Quor_Save_Data");
        // A key that was never set still gets an answer, with an empty item in it.
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->IsEmpty());

        EXPECT_TRUE(store.SetValue("Quor_Save_Data", ToBytes("{\"TimePlayedMS\":10}")));
        EXPECT_TRUE(store.SetValue("binary", binary));
    }
    JsonFileKeyValueStore reopened(dir / "keyvalue.json", queue);
    auto item = Request(reopened, queue, "Quor_Save_Data");
    ASSERT_TRUE(item && item->value);
    EXPECT_EQ(ToText(*item->value), "{\"TimePlayedMS\":10}");
    EXPECT_EQ(Request(reopened, queue, "binary")->value, binary);
}

TEST(JsonFileKeyValueStore, ReportsChangesFromAnotherProcessButNotItsOwn)
{
    TempDir dir;
    MainThreadQueue queue;
    JsonFileKeyValueStore mine(dir / "keyvalue.json", queue);
    std::vector<std::vector<KeyValueItem>> reports;
    auto sub =
        mine.ChangedExternally.Subscribe([&](const std::vector<KeyValueItem>& items) { reports.push_back(items); });

    mine.SetValue("Quor_Save_Data", ToBytes("mine"));
    mine.SetValue("other", ToBytes("kept"));
    mine.Poll();
    EXPECT_TRUE(reports.empty()) << "its own writes are no outside change";

    {
        JsonFileKeyValueStore theirs(dir / "keyvalue.json", queue); // another copy of the game
        theirs.SetValue("Quor_Save_Data", ToBytes("theirs"));
    }
    mine.Poll();
    ASSERT_EQ(reports.size(), 1u);
    // Only the key whose value differs is reported. "other" is still in the file with the same
    // value, so it is left out.
    ASSERT_EQ(reports[0].size(), 1u);
    EXPECT_EQ(reports[0][0].key, "Quor_Save_Data");
    EXPECT_EQ(ToText(*reports[0][0].value), "theirs");

    mine.Poll();
    EXPECT_EQ(reports.size(), 1u) << "a change is reported once";

    // A vanished file counts as an outside change to both keys the store knew, and each is
    // reported as an empty item.
    std::filesystem::remove(dir / "keyvalue.json");
    mine.Poll();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].size(), 2u);
    EXPECT_TRUE(reports[1][0].IsEmpty());
}

TEST(JsonFileKeyValueStore, SetsAnUnreadableFileAsideAndReportsAFailedStart)
{
    TempDir dir;
    // The broken file must be there before the store is built, since the outcome of loading it is
    // what Initialized reports.
    FileIO::WriteFileAtomic(dir / "keyvalue.json", "{ not json");
    MainThreadQueue queue;
    JsonFileKeyValueStore store(dir / "keyvalue.json", queue);
    std::optional<bool> initialized;
    auto sub = store.Initialized.Subscribe([&](bool ok) { initialized = ok; });
    queue.Drain();
    EXPECT_EQ(initialized, false);
    // The old content is kept under a new name, so a failed start does not destroy it.
    EXPECT_EQ(FileIO::ReadFile(dir / "keyvalue.json.unreadable"), "{ not json");
}

TEST(Base64, RoundTripsAndRefusesMalformedText)
{
    // Lengths 0 to 6 go through each padding case: one byte left over takes two "=", two bytes
    // take one, and a full group of three takes none.
    for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"})
        EXPECT_EQ(Base64::Decode(Base64::Encode(text)), text);
    EXPECT_EQ(Base64::Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    // In order: a length that is no multiple of four, a character outside the alphabet, too much
    // padding, padding at the front, and padding before the last data character.
    for (const std::string bad : {"Zm8", "Zm8*", "Z===", "=Zm8", "Zm=8"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(FakeKeyValueStore, AnnouncesOutsideChanges)
{
    MainThreadQueue queue;
    FakeKeyValueStore store(queue);
    int reports = 0;
    auto sub = store.ChangedExternally.Subscribe([&](const auto&) { ++reports; });
    store.ChangeFromOutside({{"Quor_Save_Data", ToBytes("x")}});
    // The fake reports an outside change inside the call, with no drain, and also stores the value
    // so that the request below finds it.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ToText(Request(store, queue, "Quor_Save_Data")->value.value()), "x");
}
