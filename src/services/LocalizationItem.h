#pragma once

#include <optional>
#include <string>
#include <vector>

// One record of a localization file: a key and its text in every language column. A column the
// record does not have is absent (std::nullopt), which is not the same as an empty text.
struct LocalizationItem {
    std::string key;
    std::optional<std::string> en, eses, ptbr, frfr, zhcn, zhtw, ko;

    // The column for a language key; every key outside the seven reads the English column.
    const std::optional<std::string>& GetValue(const std::string& languageKey) const;
};

// The whole of one localization file: {"items": [ {key, en, eses, ...}, ... ]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;

    // Throws std::runtime_error with a reason when the text is not JSON of that form.
    static LocalizationData Parse(const std::string& text);
    // The same, keeping only the column that the language reads (GetValue(languageKey)); the
    // other columns are checked but left empty.
    static LocalizationData ParseLanguage(const std::string& text, const std::string& languageKey);
};
