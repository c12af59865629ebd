/*
 * Checks that IsText takes well-formed UTF-8, the empty string included, and refuses malformed
 * sequences and NUL bytes.
 */
#include "platform/services/TextCheck.h"

#include <gtest/gtest.h>

using engine::IsText;

TEST(IsText, AcceptsUtf8AndRefusesWhatIsNot)
{
    for (const std::string text : {"", "29000000", "{\"id\": \"abc\"}\n", "grüße €", "中文 한국어 😀"})
        EXPECT_TRUE(IsText(text)) << text;
    // The first entry gives its length, 3, because a plain literal would end at the NUL.
    const std::vector<std::string> notText = {
        std::string("a\0b", 3),
        "\x89PNG",
        "\xC0\xAF" /* overlong */,
        "\xED\xA0\x80" /* surrogate */,
        "\xE2\x82" /* cut short */,
        "\xF4\x90\x80\x80" /* past the last code point */,
        "\xFF",
    };
    for (const auto& bytes : notText)
        EXPECT_FALSE(IsText(bytes));
}
