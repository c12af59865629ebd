/*
 * Decides which addresses may be handed to a browser or store app: control characters are ruled
 * out first, then the start is matched against a short list of schemes.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Only the text is lowered, so the prefix must be given in lower case.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool UrlOpener::IsOpenable(std::string_view address)
{
    const bool hasControl = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes of 0x80 and up are not taken for negative values below
        // 0x20.
        return u < 0x20 || u == 0x7F;
    });
    if (hasControl)
        return false;
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (StartsWithNoCase(address, scheme))
            return address.size() > scheme.size();
    }
    return false;
}

} // namespace engine
