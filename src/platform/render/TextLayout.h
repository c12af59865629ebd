#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"

#include <vector>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1: where lines sit across the block and the block across its rectangle.
float HorizontalFraction(TextAlignment alignment);
// 0 (top), 0.5 or 1 (bottom).
float VerticalFraction(TextAlignment alignment);

struct TextLayoutOptions {
    std::string family = "DejaVuSans";
    float pixelScale = 1;  // text units → pixels
    float wrapWidth = 0;   // in pixels; 0 or less: lines break only at '\n'
    float lineSpacing = 1; // multiple of the natural line height
    TextAlignment alignment = TextAlignment::UpperLeft;
};

// Text broken into lines of placed glyphs, in pixels from the block's top-left corner.
struct TextLayout {
    struct Glyph {
        const FontFace* face;
        char32_t ch;
        float x;        // pen position, lines already aligned within the block
        float baseline; // y of the baseline
        SDL_Color color;
    };
    struct Line {
        int first = 0, count = 0;
        float width = 0, top = 0, height = 0;
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

// Lays the runs out: greedy wrapping at spaces and between Chinese, Japanese and Korean
// characters, words longer than a line split where they must, each glyph from the font that has
// it. Needs fonts but no renderer, so text is measured the same headless.
TextLayout LayOutText(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextLayoutOptions& options);

} // namespace engine
