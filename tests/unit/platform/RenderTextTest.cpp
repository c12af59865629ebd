/*
 * Follows text from bytes to pixels: UTF-8 decoding, markup split into styled runs, a font face
 * chosen for each character, lines laid out, and finished blocks cached by TextRenderer. Layout
 * tests use real fonts but mostly compare measured widths with one another, so they do not depend
 * on exact font metrics. The drawing test needs a software backend because it reads pixels back,
 * while measuring works under the null backend.
 */
#include "platform/render/NullRenderBackend.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Utf8.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::TextRun;

TEST(Utf8, DecodesAndReplacesMalformedBytes)
{
    EXPECT_EQ(engine::DecodeUtf8("aé中😀"), U"aé中😀");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(engine::DecodeUtf8("a\xFF"
                                 "b"),
              U"a\uFFFDb");
    // These are the first two bytes of a three-byte character. Each stray byte gives its own
    // replacement character.
    EXPECT_EQ(engine::DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD") << "cut short";
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong";
}

TEST(RichText, TagsBecomeRunsAndUnknownMarkupStays)
{
    TextRun base;
    base.size = 40;
    auto runs = engine::ParseRichText("Hi <b>bold <color=#FF0000>red</color></b> <size=20>small</size>", base);
    // The five runs are "Hi ", "bold ", "red", a single space and "small". Nothing stands between
    // the closing color and b tags, and such an empty stretch makes no run.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, U"Hi ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, U"bold ");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color.g, 0);
    EXPECT_EQ(runs[2].text, U"red");
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[4].size, 20);

    struct Case {
        const char* text;
        const char32_t* shown;
    };
    // Refused markup is shown letter by letter, and only tags that take effect vanish. In the
    // second case the b tag is accepted although it is never closed, while the closing color tag
    // has nothing to close and stays visible.
    for (const Case& c : {Case{"a <i>b</i>", U"a <i>b</i>"}, Case{"<b>x</color>", U"x</color>"},
                          Case{"<color=nope>x", U"<color=nope>x"}, Case{"1 < 2 > 0", U"1 < 2 > 0"},
                          Case{"<size=-3>x", U"<size=-3>x"}, Case{"unclosed <b", U"unclosed <b"}}) {
        std::u32string shown;
        for (const auto& run : engine::ParseRichText(c.text, base))
            shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    EXPECT_EQ(engine::PlainTextRuns("<b>x</b>", base)[0].text, U"<b>x</b>");
}

TEST(RichText, ColourNames)
{
    SDL_Color c;
    // Eight digits are red, green, blue and then alpha, so the last pair, 80, is the alpha.
    ASSERT_TRUE(engine::ParseColorName("#11223380", c));
    EXPECT_EQ(c.r, 0x11);
    EXPECT_EQ(c.a, 0x80);
    ASSERT_TRUE(engine::ParseColorName("orange", c));
    EXPECT_EQ(c.g, 165);
    // The first has too few digits; the second has the right length but no hex digits.
    EXPECT_FALSE(engine::ParseColorName("#12", c));
    EXPECT_FALSE(engine::ParseColorName("#GGGGGG", c));
}

class TextTest : public ::testing::Test {
protected:
    engine::FontLibrary fonts{engine::FontLibrary::DefaultSearchDirs("assets")};

    // A wrap of 0 means no width limit, so lines then break only at newlines. The tests use this
    // to measure the natural width of a text.
    engine::TextLayout Lay(const std::string& text, float wrap,
                           engine::TextAlignment a = engine::TextAlignment::UpperLeft)
    {
        TextRun base;
        base.size = 20;
        return engine::LayOutText(fonts, engine::PlainTextRuns(text, base), {"DejaVuSans", 1, wrap, 1, a});
    }
    std::u32string LineText(const engine::TextLayout& layout, int line)
    {
        std::u32string s;
        // A line holds no text of its own: first and count pick a stretch of the glyph array that
        // all lines share.
        const auto& l = layout.lines[line];
        for (int i = l.first; i < l.first + l.count; ++i)
            s += layout.glyphs[i].ch;
        return s;
    }
};

TEST_F(TextTest, LatinChineseAndKoreanComeFromFontsThatHaveThem)
{
    const auto* latin = fonts.FaceFor("DejaVuSans", false, 20, U'A');
    const auto* han = fonts.FaceFor("DejaVuSans", false, 20, U'中');
    const auto* traditional = fonts.FaceFor("DejaVuSans", false, 20, U'體');
    const auto* hangul = fonts.FaceFor("DejaVuSans", false, 20, U'한');
    ASSERT_TRUE(latin && han && hangul);
    EXPECT_NE(latin, han);
    // Faces are compared by address: requests of one size and weight that end at the same font get
    // the same object.
    EXPECT_EQ(han, hangul);
    EXPECT_EQ(han, traditional);
    EXPECT_TRUE(TTF_GlyphIsProvided32(han->font, U'中'));
    EXPECT_EQ(fonts.FaceFor("DejaVuSans", false, 20, U'é'), latin) << "accents stay in the Latin font";
    EXPECT_NE(fonts.FaceFor("DejaVuSans", true, 20, U'A'), latin) << "bold has its own face";
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenIdeographs)
{
    auto one = Lay("hello world again", 0);
    ASSERT_EQ(one.lines.size(), 1u);
    const float helloWidth = Lay("hello", 0).width;
    const float twoWords = Lay("hello world", 0).width;
    // The 2 extra pixels let two words fit without a rounding error pushing one out, but leave no
    // room for a third.
    auto wrapped = Lay("hello world again and", twoWords + 2);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(LineText(wrapped, 0), U"hello world");
    EXPECT_EQ(LineText(wrapped, 1), U"again and");
    EXPECT_LE(wrapped.width, twoWords + 2);
    EXPECT_GT(wrapped.height, 1.9f * one.height);

    const float two = Lay("中文", 0).width;
    // Seven characters with room for two would leave the comma alone on line four. Line three
    // therefore gives up its second character, and the lines hold 2, 2, 1 and 2.
    auto cjk = Lay("中文中文中文，", two + 1);
    ASSERT_EQ(cjk.lines.size(), 4u);
    EXPECT_EQ(LineText(cjk, 1), U"中文");
    EXPECT_EQ(LineText(cjk, 3), U"文，") << "closing punctuation never starts a line: it takes a character along";

    auto longWord = Lay("abcdefghijklmnop", helloWidth);
    EXPECT_GT(longWord.lines.size(), 2u) << "a word wider than the line is split";
    for (const auto& line : longWord.lines)
        EXPECT_LE(line.width, helloWidth + 0.5f);

    auto broken = Lay("a\n\nb", 0);
    EXPECT_EQ(broken.lines.size(), 3u);
    EXPECT_GT(broken.lines[1].height, 0) << "an empty line keeps its height";
}

TEST_F(TextTest, LinesAlignWithinTheBlock)
{
    // With no wrap width the block is as wide as its longest line, so the short second line is the
    // one that shows the alignment.
    auto centred = Lay("wide line here\nx", 0, engine::TextAlignment::MiddleCenter);
    const auto& x = centred.glyphs[centred.lines[1].first];
    EXPECT_NEAR(x.x, (centred.width - centred.lines[1].width) / 2, 1.0f);
    auto right = Lay("wide line here\nx", 0, engine::TextAlignment::LowerRight);
    EXPECT_NEAR(right.glyphs[right.lines[1].first].x + right.lines[1].width, right.width, 1.0f);
}

TEST_F(TextTest, BlocksAndGlyphsAreCachedNotRasterizedEveryFrame)
{
    auto backend = engine::SdlRenderBackend::CreateSoftware(200, 100);
    engine::TextRenderer text(fonts, *backend);
    engine::TextStyle style;
    style.size = 24;
    style.color = {0, 0, 0, 255};
    backend->BeginFrame({255, 255, 255, 255});
    text.Draw("Hello 你好 안녕", style, 1, {0, 0, 200, 100}, true);
    backend->EndFrame();
    // Kept as the baseline: later draws must not raise this count.
    const auto glyphs = fonts.rasterizedGlyphs();
    EXPECT_GT(glyphs, 5u);
    EXPECT_EQ(text.compositions(), 1u);
    // Something dark was drawn where the text is.
    int dark = 0;
    // The pitch is in bytes, so a quarter of it is the row length in 32-bit pixels. The low byte
    // is one colour channel, 255 on the white background and near 0 inside black text.
    SDL_Surface* s = backend->surface();
    for (int y = 0; y < 40; ++y)
        for (int px = 0; px < 200; ++px)
            dark += (static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + px] & 0xFF) < 100;
    EXPECT_GT(dark, 50);
    for (int frame = 0; frame < 3; ++frame) {
        // The last argument is the alpha. It is passed beside the style and is not part of what
        // identifies a cached block.
        text.Draw("Hello 你好 안녕", style, 1, {0, 0, 200, 100}, true, 0.5f);
        text.EndFrame();
    }
    EXPECT_EQ(text.compositions(), 1u) << "alpha changes reuse the block";
    style.color = {255, 0, 0, 255};
    // Text and colour both differ from the cached block, so a new one is composed. Its characters
    // all occurred in the first text, which is why no glyph needs rasterizing.
    text.Draw("Hello 你好", style, 1, {0, 0, 200, 100}, true);
    EXPECT_EQ(text.compositions(), 2u);
    EXPECT_EQ(fonts.rasterizedGlyphs(), glyphs) << "a new colour reuses the glyph pictures";
    // EndFrame is what ages the cache; no Draw in between means no block is used again.
    for (int frame = 0; frame < 200; ++frame)
        text.EndFrame();
    EXPECT_EQ(text.cachedBlocks(), 0u) << "unused blocks are forgotten";
}

TEST_F(TextTest, MeasuresWithoutDrawingUnderTheNullBackend)
{
    engine::NullRenderBackend backend;
    engine::TextRenderer text(fonts, backend);
    engine::TextStyle style;
    const auto size = text.Measure("Quor", style, 1, 0);
    EXPECT_GT(size.x, 40);
    EXPECT_GT(size.y, 20);
    const auto doubled = text.Measure("Quor", style, 2, 0);
    // Glyph widths are rounded at each font size, so double the scale is only nearly double the
    // width.
    EXPECT_NEAR(doubled.x, 2 * size.x, 4);
    // Measuring needs the metrics alone, so no glyph picture is made.
    EXPECT_EQ(fonts.rasterizedGlyphs(), 0u);
}

TEST(FontLibrary, MissingFamilyFallsBackAndSaysSo)
{
    engine::FontLibrary fonts{engine::FontLibrary::DefaultSearchDirs("assets")};
    testing_support::LogCapture log;
    // A usable face comes back even for an unknown family; the log line is the only sign of the
    // substitution.
    EXPECT_TRUE(fonts.Primary("NoSuchFont", false, 20));
    EXPECT_TRUE(log.AnyContaining("no font file for \"NoSuchFont\""));
}

} // namespace
