/*
 * Keeps the texts of one language in a map and looks them up by key. The first call of instance()
 * builds the manager, whose constructor picks a language and loads it at once. LoadLocalizedText
 * is the path for that first load and for later switches: it stores the choice, refills the map
 * from three files and then tells the listeners. Preferences, file reading and the device language
 * come from Sources, with the running engine or a fallback without one behind them.
 */
#include "services/LocalizationManager.h"

#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/Services.h"
#include "services/LocalizationItem.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::unique_ptr<LocalizationManager>& Instance()
{
    static std::unique_ptr<LocalizationManager> manager;
    return manager;
}

// Kept apart from the manager, so sources can be set before it exists.
LocalizationManager::Sources& NextSources()
{
    static LocalizationManager::Sources sources;
    return sources;
}

} // namespace

LocalizationManager& LocalizationManager::instance()
{
    auto& manager = Instance();
    // The sources are copied, not moved out, so a manager built after DestroyInstance gets the
    // same ones again.
    if (!manager)
        manager = std::make_unique<LocalizationManager>(NextSources());
    return *manager;
}

// Affects the next manager to be built; one that already lives keeps its own copy.
void LocalizationManager::SetSources(Sources sources) { NextSources() = std::move(sources); }

// References obtained from instance() dangle after this. The next call builds a new manager and
// loads the texts again.
void LocalizationManager::DestroyInstance() { Instance().reset(); }

LocalizationManager::LocalizationManager(Sources s) : sources(std::move(s))
{
    // Both defaults must be in place before Load, which calls them.
    if (!sources.readTextAsset)
        sources.readTextAsset = ReadTextAsset;
    if (!sources.systemLanguage)
        sources.systemLanguage = DeviceLanguage;
    Load();
}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::Load()
{
    engine::Log::Info("[LocalizationManager] Load()");
    // A first start follows the device; once a language is stored, that choice wins.
    const std::optional<std::string> stored = StoredLanguageKey();
    // An empty stored key counts as no choice. Either branch stores the key it loads, so a
    // language taken from the device becomes the stored choice for later starts.
    if (stored && !stored->empty())
        LoadLocalizedText(*stored);
    else
        LoadLocalizedText(GetLanguageKeyFromSystemLanguage(sources.systemLanguage()));
}

// The engine is asked at each use rather than once: the manager outlives any one engine (tests
// make several), and holding on to the first would leave it pointing at a dead one.
engine::Preferences* LocalizationManager::Preferences() const
{
    // Given preferences win over those of the engine; null means there is nowhere to store but
    // memory.
    if (sources.preferences)
        return sources.preferences;
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().prefs() : nullptr;
}

std::optional<std::string> LocalizationManager::StoredLanguageKey() const
{
    if (auto* prefs = Preferences()) {
        // GetString alone would return the default for an absent key, and the device language
        // would then never be asked for.
        if (!prefs->HasKey(LANGUAGE_PREFERENCE_KEY))
            return std::nullopt;
        return prefs->GetString(LANGUAGE_PREFERENCE_KEY, DEFAULT_LANGUAGE_KEY);
    }
    return memoryLanguageKey;
}

void LocalizationManager::StoreLanguageKey(const std::string& languageKey)
{
    if (auto* prefs = Preferences())
        prefs->SetString(LANGUAGE_PREFERENCE_KEY, languageKey);
    else
        memoryLanguageKey = languageKey;
}

void LocalizationManager::LoadLocalizedText(const std::string& languageKey)
{
    engine::Log::Info("[LocalizationManager] LoadLocalizedText(" + languageKey + ")");
    StoreLanguageKey(languageKey);
    localizedText.clear();
    // Shared by the three AddFile calls of one load, so a key repeated across files is noticed. It
    // keeps bare path pointers, which is enough as it lives no longer than this call.
    std::unordered_map<std::string, const char*> fileOfKey;
    for (const char* path :
         {LOCALIZATION_FILEPATH_GENERAL, LOCALIZATION_FILEPATH_ITEMS, LOCALIZATION_FILEPATH_MISSIONS})
        AddFile(path, languageKey, fileOfKey);
    // The key is kept as given, even one without a column of its own: such a language shows the
    // English texts under its own key.
    currentLanguageKey = languageKey;
    isReady = true;
    // Comes last, so listeners that ask for texts, as the notification scheduler does, get the new
    // language.
    OnNewLanguageLoaded.Invoke();
}

// A broken or missing file is reported and skipped: the other files still load, and the texts
// it would have given show their keys, which is visible and harmless.
void LocalizationManager::AddFile(const char* path, const std::string& languageKey,
                                  std::unordered_map<std::string, const char*>& fileOfKey)
{
    auto text = sources.readTextAsset(path);
    if (!text) {
        engine::Log::Error(std::string("[LocalizationManager] Missing localization file ") + path);
        return;
    }
    LocalizationData data;
    try {
        // Only one language is kept in memory, which is why every switch reads the files again.
        // Parsing into a local means a file that fails halfway adds nothing to the map.
        data = LocalizationData::ParseLanguage(*text, languageKey);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[LocalizationManager] Malformed localization file ") + path + ": " + e.what());
        return;
    }
    localizedText.reserve(localizedText.size() + data.items.size());
    for (auto& item : data.items) {
        // Does nothing when the key is present, and then where points at the earlier entry. A key
        // repeated within one file is caught too; the message then names that file twice.
        auto [where, added] = fileOfKey.emplace(item.key, path);
        if (!added) {
            // The first entry stays: a later file must not silently replace a text.
            engine::Log::Error("[LocalizationManager] Duplicate key \"" + item.key + "\" in " + path + ", already in " +
                               where->second);
            continue;
        }
        // A record without text in this language is still entered, as an empty optional: HasEntry
        // returns true for it, while GetLocalizedValue returns the key.
        localizedText.emplace(item.key, item.GetValue(languageKey));
    }
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const
{
    auto it = localizedText.find(key);
    // A text that is present but empty is returned as it is, not replaced by the key.
    if (it == localizedText.end() || !it->second)
        return key;
    return *it->second;
}

bool LocalizationManager::HasEntry(const std::string& key) const { return localizedText.count(key) != 0; }

// Chinese reported without its script falls back to English, like every language the game
// has no texts for.
std::string LocalizationManager::GetLanguageKeyFromSystemLanguage(engine::SystemLanguage systemLanguage)
{
    using engine::SystemLanguage;
    // The strings must match the language keys of the columns in LocalizationItem.cpp, since an
    // unmatched one reads English.
    switch (systemLanguage) {
    case SystemLanguage::French: return "fr-FR";
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::Portuguese: return "pt-BR";
    case SystemLanguage::Spanish: return "es-ES";
    case SystemLanguage::ChineseSimplified: return "zh-CN";
    case SystemLanguage::ChineseTraditional: return "zh-TW";
    default: return "en";
    }
}

engine::SystemLanguage LocalizationManager::DeviceLanguage()
{
    // Services are asked only while an engine runs; otherwise the language is worked out from the
    // environment's locale.
    if (engine::Engine::HasCurrent())
        return engine::Services::Current().GetDevice().GetSystemLanguage();
    return engine::DesktopDevice::LanguageFromLocale(engine::DesktopDevice::LocaleFromEnvironment());
}

std::optional<std::string> LocalizationManager::ReadTextAsset(const std::string& path)
{
    if (engine::Engine::HasCurrent())
        return engine::Engine::Current().resources().LoadText(path, {".json"});
    return ReadTextAssetFromAssetsFolder(path);
}

std::optional<std::string> LocalizationManager::ReadTextAssetFromAssetsFolder(const std::string& path)
{
    const char* env = std::getenv("QUOR_ASSETS");
    // A variable that is set but empty counts as unset, leaving the assets folder under the
    // working directory.
    const std::filesystem::path root = env && *env ? env : "assets";
    // Paths come without an extension: "texts/a" is read from "assets/texts/a.json" by default.
    return engine::FileIO::ReadFile(root / (path + ".json"));
}
