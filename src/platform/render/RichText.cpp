/*
 * Turns marked-up text into styled runs in one pass over the bytes. A stack of open tags remembers
 * the style each one replaced, so closing a tag restores it. Text is flushed only when a tag is
 * understood, which is how unknown tags end up in the output as ordinary characters.
 */
#include "platform/render/RichText.h"

#include "platform/render/Utf8.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <sstream>

namespace engine {

namespace {

// The whole of `text` as a number, as std::from_chars would read it (the browser build's library
// has no floating-point from_chars); the classic locale keeps the decimal point a point.
bool ParseWholeFloat(std::string_view text, float& out)
{
    // A stream would skip leading white space and accept " 24", so that is refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> out;
    // Anything left after the number fails the parse: "24;" reads 24 and then finds the semicolon.
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

struct NamedColor {
    const char* name;
    SDL_Color color;
};

// As in CSS, green is the half-bright 128 and lime the full 255.
constexpr NamedColor kNamedColors[] = {
    {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},       {"red", {255, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
    {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
    {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}}, {"lime", {0, 255, 0, 255}},
};

enum class TagKind { Bold, Color, Size };

struct OpenTag {
    TagKind kind;
    // The style in force just before the tag, put back when it closes.
    TextRun saved;
};

// Applies an opening tag to the style; false if the tag is not one we understand.
bool ApplyOpening(std::string_view tag, TextRun& style, TagKind& kind)
{
    if (tag == "b") {
        kind = TagKind::Bold;
        style.bold = true;
        return true;
    }
    if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        // Quotes are optional but must match. The length check stops a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        SDL_Color c;
        if (!ParseColorName(value, c))
            return false;
        kind = TagKind::Color;
        style.color = c;
        return true;
    }
    if (tag.starts_with("size=")) {
        const std::string_view value = tag.substr(5);
        float size = 0;
        // Sizes must be above 0 and at most 1000; for others, such as size=0, the tag stays in the
        // text.
        if (!ParseWholeFloat(value, size) || size <= 0 || size > 1000)
            return false;
        kind = TagKind::Size;
        style.size = size;
        return true;
    }
    return false;
}

bool ClosingKind(std::string_view tag, TagKind& kind)
{
    if (tag == "/b")
        kind = TagKind::Bold;
    else if (tag == "/color")
        kind = TagKind::Color;
    else if (tag == "/size")
        kind = TagKind::Size;
    else
        return false;
    return true;
}

// Joins the text to the last run when the styles match, so a tag that changes nothing does not
// split a run. The first call adds a run in the given style, which then matches itself. Empty text
// adds nothing.
void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text)
{
    if (text.empty())
        return;
    auto decoded = DecodeUtf8(text);
    auto& last = runs.empty() ? runs.emplace_back(style) : runs.back();
    const bool same = last.bold == style.bold && last.size == style.size && last.color.r == style.color.r &&
                      last.color.g == style.color.g && last.color.b == style.color.b && last.color.a == style.color.a;
    if (same)
        last.text += decoded;
    else {
        // From here on the new run is reached through back(), since push_back may move the runs
        // and leave last dangling.
        runs.push_back(style);
        runs.back().text = std::move(decoded);
    }
}

} // namespace

bool ParseColorName(std::string_view text, SDL_Color& out)
{
    if (text.starts_with('#') && (text.size() == 7 || text.size() == 9)) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        // The digits must reach the end of the text: "#12345G" stops at the G and is refused.
        if (ec != std::errc() || end != text.data() + text.size())
            return false;
        // Six digits get an opaque alpha in the lowest byte, so #FF8000 becomes 0xFF8000FF and
        // both forms unpack alike.
        if (text.size() == 7)
            value = (value << 8) | 0xFF;
        out = {Uint8(value >> 24), Uint8(value >> 16), Uint8(value >> 8), Uint8(value)};
        return true;
    }
    for (const auto& named : kNamedColors)
        if (text == named.name) {
            out = named.color;
            return true;
        }
    return false;
}

std::vector<TextRun> PlainTextRuns(std::string_view text, const TextRun& base)
{
    std::vector<TextRun> runs;
    Append(runs, base, text);
    return runs;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base)
{
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextRun style = base;
    std::size_t literalStart = 0, i = 0;
    while (i < text.size()) {
        // Going byte by byte is sound for UTF-8, where the bytes for < and > never occur inside a
        // longer character.
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i);
        // With no > left, no further tag can be complete, so the rest is literal.
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        TagKind kind;
        TextRun next = style;
        bool understood = false;
        if (ClosingKind(tag, kind)) {
            // Only the innermost open tag can be closed. In <b><color=red>x</b> the </b> meets an
            // open colour and stays as text.
            if (!open.empty() && open.back().kind == kind) {
                next = open.back().saved;
                understood = true;
            }
        } else if (ApplyOpening(tag, next, kind)) {
            understood = true;
        }
        if (!understood) {
            // Moves past the < alone, not the whole candidate. In "a < b <b>c" the first candidate
            // is " b <b", and stepping on still finds the real <b> inside it.
            ++i;
            continue;
        }
        // The text before the tag is added in the old style before the style changes.
        Append(runs, style, text.substr(literalStart, i - literalStart));
        if (tag.starts_with('/'))
            open.pop_back();
        else
            open.push_back({kind, style});
        style = next;
        // literalStart moves only here, so tags that were not understood stay within the next
        // stretch of literal text.
        i = literalStart = close + 1;
    }
    // Adds the tail. A tag left open keeps its effect to the end of the text.
    Append(runs, style, text.substr(literalStart));
    return runs;
}

} // namespace engine
