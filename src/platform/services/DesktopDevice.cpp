/*
 * Works out the player's language from the process environment and logs vibration requests.
 * GetSystemLanguage passes the locale name found by LocaleFromEnvironment to LanguageFromLocale,
 * which cuts it into language, territory and modifier and maps those to a SystemLanguage. Nothing
 * is cached, so each call reads the environment again.
 */
#include "platform/services/DesktopDevice.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

const char* ToString(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::English: return "English";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Turkish: return "Turkish";
    }
    // Reached by a value that is none of the enumerators, such as one cast from an integer.
    return "Unknown";
}

void DesktopDevice::Vibrate() { Log::Info("[Device] Vibrate()"); }

std::string DesktopDevice::LocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, so the next name still gets its turn.
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return "C";
}

SystemLanguage DesktopDevice::GetSystemLanguage() const { return LanguageFromLocale(LocaleFromEnvironment()); }

SystemLanguage DesktopDevice::LanguageFromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    std::string text(locale.substr(0, locale.find('.')));
    std::string modifier;
    // The modifier is taken from the whole locale because text may have lost it with the codeset:
    // "de_DE.UTF-8@euro" has left "de_DE" in text, and the modifier is "euro". Without a codeset,
    // as in "de_DE@euro", text still holds the "@" part and is cut here.
    if (auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = std::string(locale.substr(at + 1));
        text = text.substr(0, text.find('@'));
    }
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto sep = text.find_first_of("_-");
    const std::string language = text.substr(0, sep);
    // Without a separator sep is npos, and npos + 1 wraps to 0, which would make "zh" its own
    // territory.
    const std::string territory = sep == std::string::npos ? "" : text.substr(sep + 1);

    if (language == "c" || language == "posix" || language.empty())
        return SystemLanguage::English;
    if (language == "zh") {
        if (territory == "hant" || modifier == "Hant" || territory == "tw" || territory == "hk" || territory == "mo")
            return SystemLanguage::ChineseTraditional;
        if (territory == "hans" || modifier == "Hans" || territory == "cn" || territory == "sg")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"nl", SystemLanguage::Dutch},   {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},  {"pl", SystemLanguage::Polish},  {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
        {"tr", SystemLanguage::Turkish},
    };
    // The language part must match a code exactly and in lower case; the territory plays no part
    // here, so "pt_BR" and "pt_PT" are both Portuguese.
    for (const auto& [code, value] : table)
        if (language == code)
            return value;
    return SystemLanguage::Unknown;
}

} // namespace engine
