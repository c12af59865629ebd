#include "services/LocalizationManager.h"

#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "services/LocalizationItem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

std::unique_ptr<LocalizationManager>& Instance()
{
    static std::unique_ptr<LocalizationManager> manager;
    return manager;
}

LocalizationManager::Sources& NextSources()
{
    static LocalizationManager::Sources sources;
    return sources;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

LocalizationManager& LocalizationManager::instance()
{
    auto& manager = Instance();
    if (!manager)
        manager = std::make_unique<LocalizationManager>(NextSources());
    return *manager;
}

void LocalizationManager::SetSources(Sources sources)
{
    NextSources() = std::move(sources);
}

void LocalizationManager::DestroyInstance()
{
    Instance().reset();
}

LocalizationManager::LocalizationManager(Sources s) : sources(std::move(s))
{
    if (!sources.readTextAsset)
        sources.readTextAsset = ReadTextAsset;
    if (!sources.systemLanguage)
        sources.systemLanguage = SystemLanguageFromEnvironment;
    Load();
}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::Load()
{
    engine::Log::Info("[LocalizationManager] Load()");
    const std::string stored = StoredLanguageKey();
    if (!stored.empty())
        LoadLocalizedText(stored);
    else
        LoadLocalizedText(GetLanguageKeyFromSystemLanguage(sources.systemLanguage()));
}

// The engine is asked at each use rather than once: the manager outlives any one engine (tests
// make several), and holding on to the first would leave it pointing at a dead one.
engine::Preferences* LocalizationManager::Preferences() const
{
    if (sources.preferences)
        return sources.preferences;
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().prefs() : nullptr;
}

std::string LocalizationManager::StoredLanguageKey() const
{
    if (auto* prefs = Preferences())
        return prefs->GetString(LANGUAGE_PREFERENCE_KEY, DEFAULT_LANGUAGE_KEY);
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
    std::unordered_map<std::string, const char*> fileOfKey;
    for (const char* path : {LOCALIZATION_FILEPATH_GENERAL, LOCALIZATION_FILEPATH_ITEMS,
                             LOCALIZATION_FILEPATH_MISSIONS})
        AddFile(path, languageKey, fileOfKey);
    currentLanguageKey = languageKey;
    isReady = true;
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
        data = LocalizationData::Parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[LocalizationManager] Malformed localization file ") + path + ": " + e.what());
        return;
    }
    localizedText.reserve(localizedText.size() + data.items.size());
    for (auto& item : data.items) {
        auto [where, added] = fileOfKey.emplace(item.key, path);
        if (!added) {
            // The first entry stays: a later file must not silently replace a text.
            engine::Log::Error("[LocalizationManager] Duplicate key \"" + item.key + "\" in " + path +
                               ", already in " + where->second);
            continue;
        }
        localizedText.emplace(item.key, item.GetValue(languageKey));
    }
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const
{
    auto it = localizedText.find(key);
    if (it == localizedText.end() || !it->second)
        return key;
    return *it->second;
}

bool LocalizationManager::HasEntry(const std::string& key) const
{
    return localizedText.count(key) != 0;
}

// Locale names look like "fr_FR.UTF-8", "zh_TW", "zh-Hans-CN" or "pt"; Chinese needs its script
// (or a region that implies one), and Chinese without either falls back to English.
std::string LocalizationManager::GetLanguageKeyFromSystemLanguage(const std::string& systemLanguage)
{
    std::string locale = Lower(systemLanguage);
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::replace(locale.begin(), locale.end(), '-', '_');
    const std::string language = locale.substr(0, locale.find('_'));
    const std::string rest = locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1);
    auto has = [&](const char* part) {
        const std::string p = part;
        size_t at = 0;
        while ((at = rest.find(p, at)) != std::string::npos) {
            const bool startOk = at == 0 || rest[at - 1] == '_';
            const bool endOk = at + p.size() == rest.size() || rest[at + p.size()] == '_';
            if (startOk && endOk)
                return true;
            ++at;
        }
        return false;
    };
    if (language == "fr") return "fr-FR";
    if (language == "ko") return "ko";
    if (language == "pt") return "pt-BR";
    if (language == "es") return "es-ES";
    if (language == "zh") {
        if (has("hans")) return "zh-CN";
        if (has("hant")) return "zh-TW";
        if (has("cn") || has("sg")) return "zh-CN";
        if (has("tw") || has("hk") || has("mo")) return "zh-TW";
    }
    return "en";
}

std::string LocalizationManager::SystemLanguageFromEnvironment()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string v = value;
            return v.substr(0, v.find(':')); // LANGUAGE is a list in order of preference
        }
    }
    return "";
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
    const std::filesystem::path root = env && *env ? env : "assets";
    return engine::FileIO::ReadFile(root / (path + ".json"));
}
