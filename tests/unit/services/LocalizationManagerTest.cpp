/*
 * Checks LocalizationManager against small in-memory files, a settable device language and
 * preferences kept in a temporary folder. The fixture's Sources() packs these three into the
 * struct the manager is built from, and constructing a manager already performs the first load.
 * The tests then look at the texts it returns, the key left in the preferences and the captured
 * log. Two tests work without the fixture: one covers the static language mapping, the other the
 * shared instance and its sources.
 */
#include "services/LocalizationManager.h"
#include "platform/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

// Three small files standing in for the shipped ones.
const std::map<std::string, std::string> kFiles = {
    {"Localization/general", R"({"items": [
        {"key": "ui_play", "en": "Play", "eses": "Jugar", "ptbr": "Jogar", "frfr": "Jouer",
         "zhcn": "开始", "zhtw": "開始", "ko": "플레이"},
        {"key": "no_french", "en": "Only English", "eses": "Solo inglés"},
        {"key": "empty_french", "en": "Something", "frfr": ""}
    ]})"},
    {"Localization/items", R"({"items": [
        {"key": "item_name_text_100", "en": "Quor", "frfr": "Quor"}
    ]})"},
    {"Localization/missions", R"({"items": [
        {"key": "mission_complete", "en": "Complete!", "frfr": "Terminée !"}
    ]})"},
};

struct Device {
    // German maps to "en", so a test that leaves the device alone and has nothing stored starts in
    // English.
    engine::SystemLanguage language = engine::SystemLanguage::German;
};

// Holds what a manager borrows. The sources point back into the fixture, so a manager built from
// them must not outlive the test body.
class LocalizationManagerTest : public ::testing::Test {
protected:
    // Inside this class the name Sources means this method, hence the qualified type. A test
    // passes an edited copy of kFiles to simulate broken or conflicting files.
    LocalizationManager::Sources Sources(std::map<std::string, std::string> files = kFiles)
    {
        LocalizationManager::Sources s;
        // The map is captured by value, so the reader still works after the parameter is gone. A
        // path that isn't in the map gives nullopt, which stands for a missing file.
        s.readTextAsset = [files](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end())
                return std::nullopt;
            return it->second;
        };
        // Reads the device member at call time, so a test may change the language between two
        // managers.
        s.systemLanguage = [this] { return device.language; };
        s.preferences = &prefs;
        return s;
    }

    // Order matters: prefs is initialised from a path inside dir, so dir has to be constructed
    // first and destroyed last.
    TempDir dir;
    engine::Preferences prefs{dir / "prefs.json"};
    Device device;
};

TEST_F(LocalizationManagerTest, FirstStartWithNothingStoredFollowsTheDeviceAndStoresIt)
{
    device.language = engine::SystemLanguage::French;
    // The capture has to exist before the manager, because the expected messages are logged while
    // the manager is being constructed.
    LogCapture log;
    LocalizationManager manager(Sources());
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.CurrentLanguageKey(), "fr-FR");
    EXPECT_EQ(manager.GetLocalizedValue("ui_play"), "Jouer");
    EXPECT_TRUE(log.Contains("[LocalizationManager] Load()"));
    EXPECT_TRUE(log.Contains("[LocalizationManager] LoadLocalizedText(fr-FR)"));
    EXPECT_EQ(prefs.GetString("language-key"), "fr-FR");
}

TEST_F(LocalizationManagerTest, FirstStartOnADeviceInAnotherLanguageLoadsEnglish)
{
    device.language = engine::SystemLanguage::German;
    EXPECT_EQ(LocalizationManager(Sources()).CurrentLanguageKey(), "en");
}

// The device is set to Korean so that ignoring the stored French choice would show up as "ko".
TEST_F(LocalizationManagerTest, StoredChoiceWinsOverTheDeviceOnTheNextStart)
{
    device.language = engine::SystemLanguage::Korean;
    {
        LocalizationManager manager(Sources());
        manager.LoadLocalizedText("fr-FR");
    }
    // A second Preferences object opened on the same path shows that the choice reached the file
    // and not just the memory of prefs.
    EXPECT_EQ(engine::Preferences(dir / "prefs.json").GetString("language-key"), "fr-FR");
    LocalizationManager next(Sources());
    EXPECT_EQ(next.CurrentLanguageKey(), "fr-FR");
    EXPECT_EQ(next.GetLocalizedValue("ui_play"), "Jouer");
}

// A stored empty string counts as no choice at all, not as a language.
TEST_F(LocalizationManagerTest, StoredEmptyKeyFollowsTheDevice)
{
    prefs.SetString("language-key", "");
    device.language = engine::SystemLanguage::Spanish;
    EXPECT_EQ(LocalizationManager(Sources()).GetLocalizedValue("ui_play"), "Jugar");

    // Emptied again so that a key stored during the first start can't decide the second one.
    prefs.SetString("language-key", "");
    device.language = engine::SystemLanguage::German;
    EXPECT_EQ(LocalizationManager(Sources()).CurrentLanguageKey(), "en");
}

// A missing translation and an empty one differ: with no "frfr" member the key itself is shown,
// not the English text, while "frfr": "" is taken as a deliberate blank.
TEST_F(LocalizationManagerTest, AbsentMemberShowsTheKeyAndEmptyMemberShowsNothing)
{
    LocalizationManager manager(Sources());
    manager.LoadLocalizedText("fr-FR");
    EXPECT_EQ(manager.GetLocalizedValue("no_french"), "no_french");
    EXPECT_EQ(manager.GetLocalizedValue("empty_french"), "");
    EXPECT_EQ(manager.GetLocalizedValue("never_written"), "never_written");
    // All three files feed the one table.
    EXPECT_EQ(manager.GetLocalizedValue("mission_complete"), "Terminée !");
}

// None of the files has a member for "de", so the texts come from "en", yet both the preference
// and CurrentLanguageKey keep "de".
TEST_F(LocalizationManagerTest, UnknownLanguageReadsEnglishAndIsStoredAsGiven)
{
    LocalizationManager manager(Sources());
    manager.LoadLocalizedText("de");
    EXPECT_EQ(manager.GetLocalizedValue("ui_play"), "Play");
    EXPECT_EQ(prefs.GetString("language-key"), "de");
    EXPECT_EQ(manager.CurrentLanguageKey(), "de");
}

TEST_F(LocalizationManagerTest, EveryLoadRebuildsTheTableAndNotifies)
{
    LocalizationManager manager(Sources());
    int notified = 0;
    // Subscribed after construction, so the constructor's own load isn't counted and the two
    // explicit loads give exactly 2.
    auto sub = manager.OnNewLanguageLoaded.Subscribe([&] { ++notified; });
    manager.LoadLocalizedText("es-ES");
    EXPECT_EQ(manager.GetLocalizedValue("no_french"), "Solo inglés");
    manager.LoadLocalizedText("fr-FR");
    EXPECT_EQ(manager.GetLocalizedValue("no_french"), "no_french"); // nothing kept from Spanish
    EXPECT_EQ(notified, 2);
}

// The "Go" entry in missions collides with "Play" from general. Keeping "Play" relies on general
// being read before missions, and the message names the files in that order.
TEST_F(LocalizationManagerTest, DuplicateKeyIsReportedWithBothFilesAndTheFirstTextStays)
{
    auto files = kFiles;
    files["Localization/missions"] = R"({"items": [{"key": "ui_play", "en": "Go"}]})";
    LogCapture log;
    LocalizationManager manager(Sources(files));
    EXPECT_TRUE(log.Contains("[LocalizationManager] Duplicate key \"ui_play\" in Localization/missions, "
                             "already in Localization/general"));
    EXPECT_EQ(manager.GetLocalizedValue("ui_play"), "Play");
}

TEST_F(LocalizationManagerTest, MissingOrMalformedFileIsAnErrorAndTheOthersStillLoad)
{
    auto files = kFiles;
    files.erase("Localization/items");
    // Cut off in the middle of an object, so it is present but can't be parsed, unlike the erased
    // items file.
    files["Localization/missions"] = "{\"items\": [ {\"key\": ";
    LogCapture log;
    LocalizationManager manager(Sources(files));
    EXPECT_TRUE(log.Contains("[LocalizationManager] Missing localization file Localization/items"));
    EXPECT_TRUE(log.AnyContaining("[LocalizationManager] Malformed localization file Localization/missions"));
    // Errors in two of the three files don't block readiness; keys from the lost files just fall
    // back to showing themselves.
    EXPECT_TRUE(manager.GetIsReady());
    EXPECT_EQ(manager.GetLocalizedValue("ui_play"), "Play");
    EXPECT_EQ(manager.GetLocalizedValue("item_name_text_100"), "item_name_text_100");
}

// The two specific Chinese variants have their own keys, but plain Chinese says nothing about the
// script and goes to "en", as do the languages without a translation.
TEST(LocalizationDeviceLanguage, MapsDeviceLanguagesToLanguageKeys)
{
    using engine::SystemLanguage;
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::French, "fr-FR"},
        {SystemLanguage::Korean, "ko"},
        {SystemLanguage::Portuguese, "pt-BR"},
        {SystemLanguage::Spanish, "es-ES"},
        {SystemLanguage::ChineseSimplified, "zh-CN"},
        {SystemLanguage::ChineseTraditional, "zh-TW"},
        {SystemLanguage::Chinese, "en"},
        {SystemLanguage::German, "en"},
        {SystemLanguage::English, "en"},
        {SystemLanguage::Unknown, "en"},
    };
    for (const auto& [language, key] : cases)
        EXPECT_EQ(LocalizationManager::GetLanguageKeyFromSystemLanguage(language), key) << engine::ToString(language);
}

TEST(LocalizationManagerInstance, FirstAccessCreatesAndLoads)
{
    TempDir dir;
    engine::Preferences prefs(dir / "prefs.json");
    prefs.SetString("language-key", "ko");
    LocalizationManager::Sources sources;
    // Ignores the path and returns the same text for whatever file is asked for; the first entry
    // stays, so repeats don't change the result.
    sources.readTextAsset = [](const std::string&) -> std::optional<std::string> {
        return R"({"items": [{"key": "ui_play", "en": "Play", "ko": "플레이"}]})";
    };
    sources.preferences = &prefs;
    // Sources are set first and any instance left from earlier is dropped, so the next instance()
    // call has to build a new one from them. The stored "ko" decides the language, which is why
    // systemLanguage can stay unset.
    LocalizationManager::SetSources(sources);
    LocalizationManager::DestroyInstance();
    EXPECT_EQ(LocalizationManager::instance().GetLocalizedValue("ui_play"), "플레이");
    EXPECT_EQ(&LocalizationManager::instance(), &LocalizationManager::instance());
    // The shared sources point at the local prefs, so both the instance and the sources are reset
    // before prefs goes out of scope.
    LocalizationManager::DestroyInstance();
    LocalizationManager::SetSources({});
}

} // namespace
