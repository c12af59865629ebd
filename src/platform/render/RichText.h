#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn alike.
struct TextRun {
    std::u32string text;
    bool bold = false;
    SDL_Color color{255, 255, 255, 255};
    float size = 32; // in the text's own units (scaled to pixels when laid out)
};

// Splits marked-up text into runs. Understood tags, nestable: <b>…</b>, <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=red> (a few names) …</color>, <size=N>…</size>. Anything else that
// looks like a tag, and tags closed out of order, stay in the text as written, so a typo shows
// rather than swallowing words.
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);

// The whole text as one run in the base style: markup is shown as written.
std::vector<TextRun> PlainTextRuns(std::string_view text, const TextRun& base);

// "#RRGGBB", "#RRGGBBAA" or a colour name; false for anything else.
bool ParseColorName(std::string_view text, SDL_Color& out);

} // namespace engine
