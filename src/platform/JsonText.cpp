/*
 * Reads JSON by recursive descent, moving one pointer over the text and reporting each value to a
 * SAX handler as soon as it is complete. A parsing step that returns false has given up, either
 * because the text is something it does not read or because the handler refused an event; the flag
 * set in Emit tells the two apart. Parse feeds the library's tree builder and, when that attempt
 * does not finish, runs the library's own parser over the whole text. TryStream leaves that second
 * run to its caller. Nothing resets the pointer, so a reader serves for a single Run.
 */
#include "platform/JsonText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::JsonText {
namespace {

using json = nlohmann::json;

// Deeper documents go to the library, which keeps its own stack.
constexpr int MAX_DEPTH = 256;
// The library's value for a container whose length is not known: the start event is sent before
// any element has been read, so there is no count to give.
constexpr std::size_t UNKNOWN_SIZE = static_cast<std::size_t>(-1);

// Sax: the library's handler interface, or anything shaped like it (its tree builder).
template <typename Sax> class Reader {
public:
    // Keeps pointers into the text and a reference to the handler, so both must outlive the
    // reader.
    Reader(std::string_view text, Sax& sax) : p_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

    // True means the whole text was read, false that the handler stopped it, and nullopt that the
    // text has to go to the library.
    std::optional<bool> Run()
    {
        // No JSON value starts with 0xEF, so testing the first byte alone turns away nothing that
        // could have been read here.
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF)
            return std::nullopt; // a byte order mark, which the library skips
        SkipSpace();
        if (!Value(0))
            return stopped_ ? std::optional<bool>(false) : std::nullopt;
        SkipSpace();
        // Only whitespace may follow the one top-level value; "1 2" stops here with the 2 unread.
        if (p_ != end_)
            return std::nullopt;
        return true;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace()
    {
        while (p_ != end_ && IsSpace(*p_))
            ++p_;
    }

    // Handler results pass through here so that Run can tell a refusal from unreadable text.
    // Callers return at once on false, so no later event can clear the flag again.
    bool Emit(bool accepted)
    {
        stopped_ = !accepted;
        return accepted;
    }

    bool Value(int depth)
    {
        if (p_ == end_)
            return false;
        // The first character decides the kind of value. In each case the token is read in full
        // before its event is sent, so the handler does not see half a string or word.
        switch (*p_) {
        case '{': return Object(depth);
        case '[': return Array(depth);
        case '"': return String(text_) && Emit(sax_.string(text_));
        case 't': return Word("true") && Emit(sax_.boolean(true));
        case 'f': return Word("false") && Emit(sax_.boolean(false));
        case 'n': return Word("null") && Emit(sax_.null());
        default: return Number();
        }
    }

    bool Word(std::string_view word)
    {
        // The length is compared first so the view cannot reach past the end. What follows the
        // word is left to the caller: "truex" matches here and then fails on the x.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool Object(int depth)
    {
        return Container(
            depth, '}', [&] { return sax_.start_object(UNKNOWN_SIZE); }, [&] { return sax_.end_object(); },
            [&] { return Member(depth); });
    }

    bool Array(int depth)
    {
        return Container(
            depth, ']', [&] { return sax_.start_array(UNKNOWN_SIZE); }, [&] { return sax_.end_array(); },
            [&] { return Value(depth + 1); });
    }

    // An object's members or an array's elements, comma-separated, up to the closing bracket.
    template <typename Start, typename End, typename Item>
    bool Container(int depth, char close, Start start, End end, Item item)
    {
        // The outermost container has depth 0, so 256 nested levels are read and the 257th gives
        // up. This bounds the recursion, and with it the use of the call stack.
        if (depth >= MAX_DEPTH)
            return false;
        // Value has already seen the opening bracket, so it is skipped unchecked.
        ++p_;
        if (!Emit(start()))
            return false;
        SkipSpace();
        // An empty container has to be caught before the loop, because the loop demands an item on
        // each turn. That is also what rejects a trailing comma: in "[1,]" the item after the
        // comma would have to start with the bracket.
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return Emit(end());
        }
        for (;;) {
            if (!item())
                return false;
            SkipSpace();
            if (p_ == end_)
                return false;
            if (*p_ == close) {
                ++p_;
                return Emit(end());
            }
            if (*p_ != ',')
                return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Member(int depth)
    {
        // The key event goes out before the value is read, so the handler knows where the value
        // belongs.
        if (p_ == end_ || *p_ != '"' || !String(key_) || !Emit(sax_.key(key_)))
            return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':')
            return false;
        ++p_;
        SkipSpace();
        return Value(depth + 1);
    }

    // The bytes of a UTF-8 sequence after its lead byte must fall in these ranges (the ones the
    // library accepts: no overlong forms, no surrogates, nothing above U+10FFFF).
    bool Utf8Sequence()
    {
        const auto lead = static_cast<unsigned char>(*p_);
        unsigned char low = 0x80, high = 0xBF;
        int continuation = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // E0 and ED narrow the range of the second byte only. E0 80 80 fails because 0x80 is
            // below 0xA0, while E2 82 AC passes with the full range.
            continuation = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The lead byte counts too, so a three-byte sequence with only two bytes left (2 <= 2) is
        // cut short and refused.
        if (end_ - p_ <= continuation)
            return false;
        for (int i = 1; i <= continuation; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < low || b > high)
                return false;
            // The narrowed range held for the first byte after the lead; the rest may be anything
            // from 0x80 to 0xBF.
            low = 0x80;
            high = 0xBF;
        }
        p_ += continuation + 1;
        return true;
    }

    bool String(std::string& out)
    {
        // Expects the pointer on the opening quote. Plain bytes are not copied one by one: run
        // marks where the uncopied stretch starts, and it is appended whole at an escape or at the
        // closing quote. For a\nb that means a, then the newline, then b.
        ++p_;
        out.clear();
        const char* run = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                out.append(run, p_);
                if (++p_ == end_)
                    return false;
                switch (*p_) {
                case '"':
                case '\\':
                case '/': out += *p_; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false; // \u and its surrogate pairs are the library's
                }
                // The next stretch starts after the escape's letter, which has already been
                // translated.
                run = ++p_;
            } else if (c < 0x20) {
                // JSON allows control characters in a string only as escapes.
                return false;
            } else if (c < 0x80) {
                ++p_;
            } else if (!Utf8Sequence()) {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    bool Number()
    {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        // Any character that starts no other value also lands in this function, and this check
        // turns it away.
        if (p_ == end_ || !IsDigit(*p_))
            return false;
        // A leading zero stands alone: "012" is read as 0, and the caller then fails on the 1.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || !IsDigit(*p_))
                return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            // The end is tested before looking for a sign, and a digit must follow either way, so
            // "1e" and "1e+" are refused.
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return false;
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        const std::size_t digits = static_cast<std::size_t>(p_ - start) - (negative ? 1 : 0);
        // Eighteen nines are below 2^63 - 1 (about 9.22e18), so neither the sum nor its negation
        // can overflow. Longer integers take the slower route through Convert.
        if (whole && digits <= 18) {
            // Exact in 64 bits either way: what the library's strtoll and strtoull would give.
            std::uint64_t v = 0;
            for (const char* d = start + (negative ? 1 : 0); d != p_; ++d)
                v = v * 10 + static_cast<std::uint64_t>(*d - '0');
            // The sign picks the event: -42 arrives as a signed integer, 42 as an unsigned one.
            if (negative)
                return Emit(sax_.number_integer(-static_cast<json::number_integer_t>(v)));
            return Emit(sax_.number_unsigned(v));
        }
        // The strto functions need a terminated string, which a view into the text does not give.
        number_.assign(start, p_);
        return Convert(negative, whole);
    }

    // As the library's lexer converts a number token: integers that fit, else a double.
    bool Convert(bool negative, bool whole)
    {
        char* endOfNumber = nullptr;
        if (whole) {
            // These functions set errno on overflow but do not clear it on success. An integer
            // that does not fit falls through to the double below: 18446744073709551616 is one too
            // many for 64 bits and becomes about 1.8e19.
            errno = 0;
            if (negative) {
                const long long x = std::strtoll(number_.c_str(), &endOfNumber, 10);
                if (errno == 0)
                    return Emit(sax_.number_integer(x));
            } else {
                const unsigned long long x = std::strtoull(number_.c_str(), &endOfNumber, 10);
                if (errno == 0)
                    return Emit(sax_.number_unsigned(x));
            }
        }
        // strtod follows the C locale; where the decimal point is a comma it would stop reading
        // "1.5" after the 1.
        const char point = DecimalPoint();
        if (point != '.')
            return false; // the library rewrites the token for such a locale
        const double x = std::strtod(number_.c_str(), &endOfNumber);
        if (!std::isfinite(x))
            return false; // an overflow, which the library reports
        return Emit(sax_.number_float(x, number_));
    }

    static char DecimalPoint()
    {
        const std::lconv* conventions = std::localeconv();
        return conventions && conventions->decimal_point && *conventions->decimal_point ? *conventions->decimal_point
                                                                                        : '.';
    }

    const char* p_;
    const char* end_;
    Sax& sax_;
    bool stopped_ = false;
    // Scratch buffers shared by all tokens of their kind, refilled for each one so that their
    // capacity can be reused.
    std::string text_;
    std::string key_;
    std::string number_;
};

} // namespace

std::optional<bool> TryStream(std::string_view text, json::json_sax_t& sax)
{
    // Goes through the abstract handler, so each event is a virtual call; Parse names the concrete
    // tree builder instead.
    return Reader<json::json_sax_t>(text, sax).Run();
}

json Parse(std::string_view text)
{
    json result;
    {
        // The builder writes straight into result; true lets it throw on errors of its own.
        nlohmann::detail::json_sax_dom_parser<json> dom(result, true);
        if (Reader<nlohmann::detail::json_sax_dom_parser<json>>(text, dom).Run() == std::optional<bool>(true))
            return result;
    }
    // A half-built tree is dropped and the text read again from the start, which yields either the
    // value or the library's parse_error.
    return json::parse(text);
}

} // namespace engine::JsonText
