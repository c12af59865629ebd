// The engine's reader of JSON text must read exactly what the library reads: the same values of
// the same types, and on bad text the library's own fault and message.
#include "platform/JsonText.h"
#include "platform/FileIO.h"
#include "support/JsonReadings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using nlohmann::json;

namespace {

// Runs both parsers on the same text and compares the two halves of each reading separately. The
// library's own == calls the integer 1 and the float 1.0 equal, so a plain comparison of the
// values could not show a difference in number type.
void ExpectReadAsTheLibraryDoes(const std::string& text, const std::string& label)
{
    const auto library = testing_support::ReadingOf([&] { return json::parse(text); });
    const auto ours = testing_support::ReadingOf([&] { return engine::JsonText::Parse(text); });
    EXPECT_EQ(ours.second, library.second) << label;
    EXPECT_TRUE(testing_support::SameJson(ours.first, library.first))
        << label << ": " << ours.first.dump() << " / " << library.first.dump();
}

} // namespace

TEST(JsonText, ReadsEveryAssetAsTheLibraryDoes)
{
    // Without the variable the path is relative, so the test then has to run from the folder that
    // holds "assets".
    const char* env = std::getenv("QUOR_ASSETS");
    const std::filesystem::path assets = env ? env : "assets";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json")
            continue;
        const auto text = engine::FileIO::ReadFile(entry.path());
        ASSERT_TRUE(text) << entry.path();
        ExpectReadAsTheLibraryDoes(*text, entry.path().string());
        ++files;
    }
    // Guards against a pass that compared next to nothing, as a wrong but existing folder would
    // give.
    EXPECT_GT(files, 100);
}

TEST(JsonText, OddAndFaultyTextReadsAsTheLibraryReadsIt)
{
    // The long integers sit on both sides of a limit: 18446744073709551615 is the largest unsigned
    // 64-bit value and -9223372036854775808 the smallest signed one, and the next number beyond
    // each no longer fits an integer. 1e400 is beyond a double, and 1e-400 is too small for one.
    // Texts with a zero byte are built with an explicit length, since a plain literal would end at
    // that byte.
    const std::string cases[] = {
        // numbers at the edges of their types, and malformed ones
        "0", "-0", "123", "-12.5e-3", "1E5", "2e+2", "0.0", "1.0", "-1", "999999999999999999", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
        "1e400", "-1e400", "1e-400", "01", "1.", ".5", "-", "+1", "1e", "1e+", "1.5.3", "2abc", "[1 2]", "12 34", "--1",
        // strings: escapes, UTF-8 right and wrong, control characters
        R"("\/\b\f\n\r\t\"\\")", R"("\u00e9")", R"("\ud83d\ude00")", R"("\ud83d")", R"("\x")", "\"a\x01\"",
        "\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\"open", "\"\\",
        // structure
        "[]", "{}", "[[],{}]", R"({"a":1,"a":2})", R"({"b": [true, false, null], "a": {"c": "d"}})", "[1,]",
        R"({"a":1,})", R"({"a" 1})", R"({1: 2})", "[1]x", "", " ", "nul", "tru", "true false", "\xEF\xBB\xBF{}",
        std::string("\0", 1), std::string("[1,\0]", 5), std::string(300, '[') + std::string(300, ']'),
        " \t\r\n{ \"k\" : [ 1 , 2 ] } \n"};
    // The label is cut at 40 characters so that a failure on the 300 nested brackets stays
    // readable.
    for (const std::string& text : cases)
        ExpectReadAsTheLibraryDoes(text, "'" + text.substr(0, 40) + "'");
}

TEST(JsonText, AHandlerThatStopsStopsTheStream)
{
    // A handler tells the parser to go on by returning true. This one counts keys and refuses the
    // second: at "a" the count is 1 and 1 < 2 holds, at "b" it is 2 and the answer is false.
    struct StopAtSecondKey : json::json_sax_t {
        int keys = 0;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return ++keys < 2; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    };
    const std::string text = R"({"a": 1, "b": 2, "c": 3})";
    StopAtSecondKey ours, library;
    // The result has three states: true or false when the handler had its say, and nullopt when
    // the text itself is malformed, as the unclosed array below shows.
    EXPECT_EQ(engine::JsonText::TryStream(text, ours), std::optional<bool>(false));
    EXPECT_FALSE(json::sax_parse(text, &library));
    // Equal counts show that neither stream went on to "c", which would have made the count 3.
    EXPECT_EQ(ours.keys, library.keys);
    EXPECT_EQ(engine::JsonText::TryStream("[1, 2", ours), std::nullopt);
}
