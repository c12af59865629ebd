// Reading a localization table: one language at a time as the game does, the whole table as the
// content checks do, and the same reason for a bad file either way.
#include "services/LocalizationItem.h"

#include "platform/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The language codes tried by both tests below. They are the codes passed to ParseLanguage and
// GetValue, not the member names used in the JSON, which look like "eses" or "frfr".
const char* const kLanguages[] = {"en", "es-ES", "pt-BR", "fr-FR", "zh-CN", "zh-TW", "ko", "de-DE"};

// Turns the outcome of a parse into text that can be compared: the error message, or "read" when
// nothing was thrown. A null language selects the whole table. Only std::runtime_error is caught,
// so any other exception type escapes and fails the test.
std::string Reason(const std::string& text, const char* language = nullptr)
{
    try {
        language ? LocalizationData::ParseLanguage(text, language) : LocalizationData::Parse(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read";
}

} // namespace

TEST(LocalizationTable, OneLanguageReadsAsThatColumnOfTheWholeTable)
{
    const char* env = std::getenv("QUOR_ASSETS");
    const std::filesystem::path assets = env ? env : "assets";
    for (const char* file : {"general", "items", "missions"}) {
        const auto text = engine::FileIO::ReadFile(assets / "Localization" / (std::string(file) + ".json"));
        ASSERT_TRUE(text) << file;
        const LocalizationData whole = LocalizationData::Parse(*text);
        ASSERT_FALSE(whole.items.empty());
        for (const char* language : kLanguages) {
            const LocalizationData one = LocalizationData::ParseLanguage(*text, language);
            // The sizes must agree before the loop uses one index for both lists. Reading a single
            // language may not drop records that have no text in it.
            ASSERT_EQ(one.items.size(), whole.items.size()) << file << " " << language;
            for (std::size_t i = 0; i < one.items.size(); ++i) {
                EXPECT_EQ(one.items[i].key, whole.items[i].key);
                // Compares optional values, so a text missing in the whole table must be missing
                // here too.
                EXPECT_EQ(one.items[i].GetValue(language), whole.items[i].GetValue(language))
                    << file << " " << language << " " << one.items[i].key;
            }
        }
    }
}

TEST(LocalizationTable, AnyLanguageReadsTheSameRecordsAndFaults)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first case shows that unknown members are skipped, even when nested ones are named "en"
    // or "key". In the second, the later "items" replaces the array. The last has a wrong member
    // and a cut-off end, and the syntax error is the one reported.
    const Case cases[] = {
        {R"({"items": [{"key": "a", "en": "A", "ko": null, "note": {"x": [1, {"en": 2}]}}], "v": [{"key": 1}]})",
         "read"},
        {R"({"items": [{"key": "a", "en": "A"}], "items": 3})", "no \"items\" array"},
        {R"([{"key": "a"}])", "no \"items\" array"},
        {R"({"items": [{"key": "a"}, 7]})", "an item is not an object"},
        {R"({"items": [{"en": "A"}]})", "an item has no \"key\""},
        {R"({"items": [{"key": null, "en": "A"}]})", "an item has no \"key\""},
        {R"({"items": [{"key": ["a"]}]})", "member \"key\" is not a string"},
        // A record's members are checked in column order, whatever their order in the file.
        {R"({"items": [{"ko": 1, "key": "a", "eses": {}}]})", "member \"eses\" is not a string"},
        {R"({"items": [{"key": "a", "frfr": 2}], "x": )", "malformed JSON: "},
    };
    for (const Case& c : cases) {
        const std::string whole = Reason(c.text);
        // Only the start is compared, since a malformed text adds the parser's own details after
        // the colon.
        EXPECT_EQ(whole.rfind(c.reason, 0), 0u) << c.text << " -> " << whole;
        // The full messages must match, so a fault in the "eses" column is reported even when
        // another language was asked for.
        for (const char* language : kLanguages)
            EXPECT_EQ(Reason(c.text, language), whole) << c.text << " in " << language;
    }
    // Record "b" has no Korean text but still counts, which gives two items.
    const LocalizationData read = LocalizationData::ParseLanguage(
        R"({"items": [{"key": "a", "en": "A", "ko": "에이"}, {"key": "b", "en": "first", "en": "last"}]})", "ko");
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0].ko, "에이");
    EXPECT_EQ(read.items[0].en, std::nullopt); // only the language asked for is kept
    // When a member appears twice in one record, the last value wins.
    EXPECT_EQ(LocalizationData::Parse(R"({"items": [{"key": "b", "en": "first", "en": "last"}]})").items[0].en, "last");
}
