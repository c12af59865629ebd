#pragma once

#include "platform/Event.h"
#include "platform/services/Device.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class Preferences;
}

// Every text the player sees, looked up by key in the table of the current language. The table
// is rebuilt from the three localization files at each language change; labels and services
// subscribe to OnNewLanguageLoaded to refresh. Frame thread only.
class LocalizationManager {
public:
    static constexpr const char* LOCALIZATION_FILEPATH_GENERAL = "Localization/general";
    static constexpr const char* LOCALIZATION_FILEPATH_ITEMS = "Localization/items";
    static constexpr const char* LOCALIZATION_FILEPATH_MISSIONS = "Localization/missions";
    static constexpr const char* LANGUAGE_PREFERENCE_KEY = "language-key";
    static constexpr const char* DEFAULT_LANGUAGE_KEY = "en";

    // Where the manager reads from. Every member may be left empty: text assets and preferences
    // then come from the current engine (without one: the assets folder, $QUOR_ASSETS or
    // ./assets, and a choice kept in memory), the device language from the platform's device.
    struct Sources {
        std::function<std::optional<std::string>(const std::string& path)> readTextAsset;
        std::function<engine::SystemLanguage()> systemLanguage;
        engine::Preferences* preferences = nullptr;
    };

    // The single manager; the first access creates it and loads the stored (or device) language.
    static LocalizationManager& instance();
    // Sources for the manager that instance() creates next: set them at start-up, before the
    // first access. Tests set them and then DestroyInstance() to start over.
    static void SetSources(Sources sources);
    static void DestroyInstance();

    // Creating a manager loads a language at once, as the first access to instance() does.
    explicit LocalizationManager(Sources sources);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The text for the key in the current language, or the key itself when the table has no
    // entry or the entry has no text in this language. Placeholders ({0}) are left to callers.
    std::string GetLocalizedValue(const std::string& key) const;
    bool HasEntry(const std::string& key) const;

    // Switches language: stores the key, rebuilds the table, then raises OnNewLanguageLoaded.
    void LoadLocalizedText(const std::string& languageKey);

    bool GetIsReady() const { return isReady; }
    const std::string& CurrentLanguageKey() const { return currentLanguageKey; }

    // Raised after every language load, including the first.
    engine::Event<> OnNewLanguageLoaded;

    static std::string GetLanguageKeyFromSystemLanguage(engine::SystemLanguage systemLanguage);
    static engine::SystemLanguage DeviceLanguage();
    static std::optional<std::string> ReadTextAsset(const std::string& path);
    static std::optional<std::string> ReadTextAssetFromAssetsFolder(const std::string& path);

private:
    void Load();
    engine::Preferences* Preferences() const;
    // None while no language has ever been stored.
    std::optional<std::string> StoredLanguageKey() const;
    void StoreLanguageKey(const std::string& languageKey);
    void AddFile(const char* path, const std::string& languageKey,
                 std::unordered_map<std::string, const char*>& fileOfKey);

    Sources sources;
    std::optional<std::string> memoryLanguageKey; // when there are no preferences
    std::string currentLanguageKey;
    std::unordered_map<std::string, std::optional<std::string>> localizedText;
    bool isReady = false;
};
