/*
 * Converts bytes to Base-64 text and back, handling three bytes as four symbols of six bits each.
 * Decode looks up each character in a table built at compile time, skips white space and checks
 * the padding. On bad input it returns no value and, if the caller passed an error string, fills
 * in the reason.
 */
#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// These markers lie above 63, so they cannot be mistaken for a symbol's value.
enum : std::uint8_t { INVALID = 0xFF, PAD = 0xFE, SPACE = 0xFD };

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    // Starting with INVALID means that a byte not entered below is rejected.
    for (auto& entry : table)
        entry = INVALID;
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(ALPHABET[i])] = i;
    table['='] = PAD;
    for (unsigned char c : {' ', '\t', '\r', '\n'})
        table[c] = SPACE;
    return table;
}

constexpr auto DECODE = MakeDecodeTable();

void Reject(std::string* error, const char* why)
{
    if (error)
        *error = std::string("The input is not a valid Base-64 string: ") + why + ".";
}

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    // A started group of three still takes four symbols: 4 bytes give (4 + 2) / 3 * 4 = 8 in
    // integer division.
    out.resize((bytes.size() + 2) / 3 * 4);
    // Read as unsigned, since a negative char would spread its sign bits over the others when
    // shifted and combined.
    auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size(), i = 0, o = 0;
    for (; i + 3 <= n; i += 3) {
        std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out[o++] = ALPHABET[v >> 18];
        out[o++] = ALPHABET[(v >> 12) & 63];
        out[o++] = ALPHABET[(v >> 6) & 63];
        out[o++] = ALPHABET[v & 63];
    }
    if (std::size_t rest = n - i; rest > 0) {
        std::uint32_t v = in[i] << 16;
        if (rest == 2)
            v |= in[i + 1] << 8;
        out[o++] = ALPHABET[v >> 18];
        out[o++] = ALPHABET[(v >> 12) & 63];
        // One leftover byte gives two symbols and two "=", two leftover bytes give three symbols
        // and one "=".
        out[o++] = rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* error)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;  // symbols of the current group of four
    int padding = 0; // "=" seen; only white space and more "=" may follow the first
    for (unsigned char c : text) {
        std::uint8_t v = DECODE[c];
        if (v == SPACE)
            continue;
        if (v == INVALID) {
            Reject(error, "it contains a character outside the Base-64 alphabet");
            return std::nullopt;
        }
        if (v == PAD) {
            // Padding can only complete a group that has two or three symbols already.
            if (filled + padding < 2) {
                Reject(error, "a padding character stands too early");
                return std::nullopt;
            }
            // After two symbols, two "=" bring the total to 4 and a third is refused.
            if (++padding + filled > 4) {
                Reject(error, "it has too many padding characters");
                return std::nullopt;
            }
            continue;
        }
        if (padding > 0) {
            Reject(error, "data follows the padding");
            return std::nullopt;
        }
        group = (group << 6) | v;
        if (++filled == 4) {
            // Four symbols fill 24 bits, and each cast keeps only the low eight bits of the
            // shifted value.
            out.push_back(static_cast<char>(group >> 16));
            out.push_back(static_cast<char>(group >> 8));
            out.push_back(static_cast<char>(group));
            group = 0;
            filled = 0;
        }
    }
    if (padding > 0 && filled + padding != 4) {
        Reject(error, "the padding is incomplete");
        return std::nullopt;
    }
    // Unpadded text must end on a full group, so three symbols alone are refused.
    if (padding == 0 && filled != 0) {
        Reject(error, "its length is not a multiple of four");
        return std::nullopt;
    }
    // Two symbols carry 12 bits, so the lowest 4 are dropped to leave one byte; three carry 18, so
    // the lowest 2 are dropped to leave two.
    if (filled == 2) {
        out.push_back(static_cast<char>(group >> 4));
    } else if (filled == 3) {
        out.push_back(static_cast<char>(group >> 10));
        out.push_back(static_cast<char>(group >> 2));
    }
    return out;
}

} // namespace engine
