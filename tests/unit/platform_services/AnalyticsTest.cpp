/*
 * Tests two analytics sinks: one that appends every event as a JSON line to a file in a given
 * folder, and one that keeps events in memory for other tests to inspect. The file tests write
 * through the sink and then parse the files back from disk, so they check what a later reader
 * would find rather than the state of the object. Each of them works in its own TempDir, so files
 * from one test cannot reach another.
 */
#include "platform/FileIO.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/fakes/RecordingAnalytics.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace engine;
using testing_support::TempDir;

namespace {

// A file that cannot be read gives an empty list rather than an error, so callers check the size
// or emptiness before they index into the result.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::istringstream in(FileIO::ReadFile(file).value_or(""));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line)); // throws (fails the test) on a bad line
    return lines;
}

} // namespace

TEST(JsonLinesAnalytics, WritesOneValidJsonLinePerEventInOrder)
{
    TempDir dir;
    {
        // The inner scope destroys the first writer before a second one opens the same file.
        JsonLinesAnalytics analytics(dir.Path());
        analytics.CustomEvent("rate-button-clicked");
        analytics.CustomEvent("daily-reward-claimed-3", {{"day", 3}, {"source", "menu"}});
        // A raw newline in the name would split this event over two lines, and "\xff\xfe" is not
        // valid UTF-8, which a JSON writer may refuse. The event must still end up as one
        // parseable line.
        analytics.CustomEvent("quote\"and\nnewline", {{"text", "tab\t\"x\""}, {"bad", std::string("\xff\xfe")}});
    }
    JsonLinesAnalytics reopened(dir.Path()); // appends, never truncates
    reopened.CustomEvent("last");

    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "rate-button-clicked");
    EXPECT_FALSE(lines[0].contains("data"));
    EXPECT_EQ(lines[1]["event"], "daily-reward-claimed-3");
    EXPECT_EQ(lines[1]["data"]["day"], 3);
    EXPECT_EQ(lines[1]["data"]["source"], "menu");
    EXPECT_EQ(lines[2]["event"], "quote\"and\nnewline");
    EXPECT_EQ(lines[2]["data"]["text"], "tab\t\"x\"");
    EXPECT_EQ(lines[3]["event"], "last");
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
}

TEST(JsonLinesAnalytics, RotatesAtTheSizeLimit)
{
    TempDir dir;
    JsonLinesAnalytics analytics(dir.Path(), 300);
    for (int i = 0; i < 20; ++i)
        analytics.CustomEvent("event-" + std::to_string(i));

    const auto current = ReadLines(dir / "analytics.jsonl");
    const auto rotated = ReadLines(dir / "analytics.1.jsonl");
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 300u);
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.1.jsonl"), 300u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.back()["event"], "event-19");
    // The rotated file ends where the current one begins.
    const int lastRotated = std::stoi(rotated.back()["event"].get<std::string>().substr(6));
    EXPECT_EQ(current.front()["event"], "event-" + std::to_string(lastRotated + 1));
}

TEST(RecordingAnalytics, KeepsEventsInOrderWithTheirValues)
{
    RecordingAnalytics analytics;
    analytics.CustomEvent("a");
    analytics.CustomEvent("b", {{"coins", 5}});
    analytics.CustomEvent("a");
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(analytics.Count("a"), 2);
    // std::get throws when the variant holds another type, so this also checks that the plain int
    // 5 was stored as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].data.at("coins")), 5);
}
