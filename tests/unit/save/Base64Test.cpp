/*
 * Checks that Base64 writes the standard alphabet with padding, that decoding restores every byte
 * value, and that malformed text gives no value but a message. Decode passes over white space yet
 * is strict about length, alphabet and the place of the padding.
 */
#include "platform/Base64.h"

using engine::Base64;

#include <gtest/gtest.h>

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    for (auto [bytes, text] : {Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
                               Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
}

TEST(Base64, EveryByteValueSurvives)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    // Lengths 253 to 256 leave remainders 1, 2, 0 and 1 when divided by 3, so two, one and no
    // padding signs all occur.
    for (std::size_t cut = 253; cut <= 256; ++cut)
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes.substr(0, cut))), bytes.substr(0, cut));
    EXPECT_NE(Base64::Encode(bytes).find("+/"), std::string::npos) << "standard alphabet, not the URL one";
}

TEST(Base64, WhiteSpaceIsPassedOver)
{
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(Base64::Decode(" Zm8 = "), "fo");
}

TEST(Base64, RejectsWhatIsNotBase64)
{
    for (const char* text : {"Zm9", "Zm9vY", "Z===", "====", "Zg=", "Zg===", "Zg==Zg==", "Zm9v!", "Zm-_",
                             "\xC3\xA9\xC3\xA9", "=Zg=", "Zm=v"}) {
        std::string error;
        EXPECT_FALSE(Base64::Decode(text, &error).has_value()) << text;
        EXPECT_NE(error.find("not a valid Base-64 string"), std::string::npos) << text;
    }
    // The length of 8 is a multiple of four, so the NUL itself has to be refused, not the length.
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm9v\0AAA", 8)).has_value()) << "embedded NUL";
}

} // namespace
