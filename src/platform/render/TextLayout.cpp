/*
 * Lays out styled text in three passes: code points become items with a face and an advance, items
 * are split into lines at newlines and at the wrap width, and lines become positioned glyphs.
 * Lines refer to the flat item list by index and count, so breaking copies no text. Horizontal
 * alignment comes last because it needs the width of the widest line. Vertical alignment is not
 * applied here: glyph positions count from the top of the block.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ideographs, kana and hangul may break on either side without a space.
bool IsWideScript(char32_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x20000 && ch <= 0x2FFFF);
}

// Closing punctuation stays on the line of the word before it.
bool MustNotStartLine(char32_t ch)
{
    switch (ch) {
    case U'，':
    case U'。':
    case U'、':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U'〉':
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U':':
    case U';':
    case U')': return true;
    default: return false;
    }
}

struct Item {
    const FontFace* face;
    char32_t ch;
    float advance;
    SDL_Color color;
};

struct LineBuild {
    int first = 0, count = 0;
};

} // namespace

float HorizontalFraction(TextAlignment a)
{
    switch (a) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter: return 0.5f;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

float VerticalFraction(TextAlignment a)
{
    switch (a) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight: return 0.5f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

TextLayout LayOutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextLayoutOptions& options)
{
    TextLayout layout;
    // Shape: one item per code point with the face that has it, kerning folded into advances.
    std::vector<Item> items;
    const FontFace* baseFace = nullptr;
    for (const auto& run : runs) {
        // Rounding a small run at a small pixelScale could give 0, so the size is held at 1 or
        // more.
        const int px = std::max(1, int(std::lround(run.size * options.pixelScale)));
        if (!baseFace)
            baseFace = fonts.Primary(options.family, run.bold, px);
        for (char32_t ch : run.text) {
            if (ch == U'\r')
                continue;
            const FontFace* face = fonts.FaceFor(options.family, run.bold, px, ch);
            if (!face)
                continue;
            float advance = ch == U'\n' ? 0.0f : float(fonts.Glyph(*face, ch).advance);
            // Kerning changes the gap after the earlier glyph, so it goes into that item's
            // advance. The lookup works within one font, hence the test for the same face.
            if (!items.empty() && items.back().face == face && items.back().ch != U'\n' && ch != U'\n')
                items.back().advance +=
                    float(TTF_GetFontKerningSizeGlyphs32(face->font, Uint32(items.back().ch), Uint32(ch)));
            items.push_back({face, ch, advance, run.color});
        }
    }
    // Even empty text has one line, and this face gives it a height.
    if (!baseFace)
        baseFace = fonts.Primary(options.family, false, std::max(1, int(std::lround(32 * options.pixelScale))));

    // Break: greedy, at the last opportunity before the line overflows.
    std::vector<LineBuild> lines(1);
    const float wrap = options.wrapWidth;
    float lineWidth = 0;
    int lastBreak = -1; // index of the first item of the next line if we broke at the last chance
    for (int i = 0; i < int(items.size()); ++i) {
        const Item& item = items[i];
        LineBuild& line = lines.back();
        if (item.ch == U'\n') {
            lines.push_back({i + 1, 0});
            lineWidth = 0;
            lastBreak = -1;
            continue;
        }
        const bool space = item.ch == U' ';
        // A break before this item is allowed after a space or next to a wide script character,
        // but not before closing punctuation or a space.
        if (i > line.first && !MustNotStartLine(item.ch) &&
            (IsWideScript(item.ch) || IsWideScript(items[i - 1].ch) || items[i - 1].ch == U' ') && !space)
            lastBreak = i;
        // With advances of 10 and a wrap of 50, "abc def" overflows at "e": the line breaks at "d"
        // (index 4), keeps 4 items, and "d" carries a width of 10 over. Spaces never trigger a
        // break, and line.count > 0 lets a glyph wider than the wrap stand alone instead of
        // breaking endlessly.
        if (wrap > 0 && !space && lineWidth + item.advance > wrap && line.count > 0) {
            const int breakAt = lastBreak > line.first ? lastBreak : i;
            line.count = breakAt - line.first;
            lines.push_back({breakAt, 0});
            lineWidth = 0;
            for (int k = breakAt; k < i; ++k)
                lineWidth += items[k].advance;
            lastBreak = -1;
        }
        // Fetched again because push_back may have moved the vector's elements, leaving the
        // earlier reference invalid.
        LineBuild& current = lines.back();
        current.count = i - current.first + 1;
        lineWidth += item.advance;
    }

    // Place: line heights from the faces they use; lines aligned within the widest.
    float top = 0;
    for (const auto& build : lines) {
        int count = build.count;
        while (count > 0 && (items[build.first + count - 1].ch == U' ' || items[build.first + count - 1].ch == U'\n'))
            --count; // trailing spaces take no room at a line's end
        const int start = build.first;
        TextLayout::Line line;
        line.first = int(layout.glyphs.size());
        line.top = top;
        int ascent = baseFace ? baseFace->ascent : 0;
        int height = baseFace ? baseFace->lineSkip : 0;
        // A line with visible glyphs is measured by their faces alone. One that is empty or only
        // spaces keeps the base face's metrics.
        if (count > 0) {
            ascent = 0;
            height = 0;
        }
        for (int k = start; k < start + count; ++k) {
            ascent = std::max(ascent, items[k].face->ascent);
            height = std::max(height, items[k].face->lineSkip);
        }
        float x = 0;
        for (int k = start; k < start + count; ++k) {
            // The y stored is the baseline, set by the tallest ascent on the line, so glyphs from
            // different faces sit level.
            layout.glyphs.push_back({items[k].face, items[k].ch, x, top + float(ascent), items[k].color});
            x += items[k].advance;
        }
        line.count = int(layout.glyphs.size()) - line.first;
        line.width = x;
        line.height = float(height) * options.lineSpacing;
        layout.width = std::max(layout.width, x);
        top += line.height;
        layout.lines.push_back(line);
    }
    layout.height = top;
    const float fraction = HorizontalFraction(options.alignment);
    for (const auto& line : layout.lines) {
        // Rounded down to keep the shift in whole pixels: a line of 65 centred in 100 moves by 17,
        // not 17.5.
        const float shift = std::floor((layout.width - line.width) * fraction);
        for (int k = line.first; k < line.first + line.count; ++k)
            layout.glyphs[k].x += shift;
    }
    return layout;
}

} // namespace engine
