/*
 * Checks that single labels show the text for their key, follow language changes and survive the
 * destruction of a neighbour. Labels are built by hand on bare objects, without a scene or a
 * record. They get their first text at the first Step or through SetKey, and later texts when
 * LoadLocalizedText changes the language of the shared manager. The expected words are literal, so
 * editing the shipped texts can break these tests.
 */
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LocalizationButton.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedText.h"
#include "services/LocalizedTextMesh.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

namespace {

// Labels over the shipped texts, with a manager made fresh for the test's engine.
class LocalizedLabels : public ::testing::Test {
protected:
    // Both resets come before a label exists, so the first call to instance() in a test builds a
    // new manager with the sources set here.
    LocalizedLabels()
    {
        LocalizationManager::SetSources({});
        LocalizationManager::DestroyInstance();
    }
    // A destructor body runs before the members are destroyed, so the manager goes while the
    // engine is still alive.
    ~LocalizedLabels() override { LocalizationManager::DestroyInstance(); }

    template <typename Label> Label& MakeLabel(const std::string& key)
    {
        auto& object = engine::CreateGameObject("label");
        // The Text is added ahead of the label because the label writes into the Text on its own
        // object.
        object.AddComponent<engine::Text>();
        auto& label = object.AddComponent<Label>();
        // The key is assigned to the field directly, not through SetKey, so the tests expect the
        // text only after the next Step, when the label starts.
        label.key = key;
        return label;
    }
    // Takes the base type: a LocalizedTextMesh is passed here too, and both kinds are read through
    // the same Text component.
    static std::string Shown(const LocalizedText& label) { return label.GetComponent<engine::Text>()->text; }

    TestEngine engine;
};

TEST_F(LocalizedLabels, ShowTheirTextAtStartAndFollowEveryLanguageChange)
{
    auto& plain = MakeLabel<LocalizedText>("ui_play");
    auto& rich = MakeLabel<LocalizedTextMesh>("mod_name_text_9");
    engine.Step();
    EXPECT_EQ(Shown(plain), "Play");
    EXPECT_EQ(Shown(rich), "Bulletproof");
    // No Step follows the language changes in this test, so labels must be updated inside the call
    // and not on the next frame.
    LocalizationManager::instance().LoadLocalizedText("fr-FR");
    EXPECT_EQ(Shown(plain), "Jouer");
    EXPECT_EQ(Shown(rich), "Pare-Balles");
    LocalizationManager::instance().LoadLocalizedText("ko");
    EXPECT_EQ(Shown(plain), "플레이");
}

TEST_F(LocalizedLabels, SetKeyShowsTheNewTextAtOnceAndKeepsFollowing)
{
    auto& label = MakeLabel<LocalizedText>("ui_play");
    label.SetKey("hint_text_0"); // before its first frame, as screens do when they build a card
    EXPECT_EQ(Shown(label), LocalizationManager::instance().GetLocalizedValue("hint_text_0"));
    // The first frame runs the label's start after SetKey has already shown a text. The later key
    // and language changes then prove that the label still follows the manager.
    engine.Step();
    label.SetKey("item_name_text_1004");
    EXPECT_EQ(Shown(label), "Dragon Soul");
    LocalizationManager::instance().LoadLocalizedText("zh-TW");
    EXPECT_EQ(Shown(label), "龍魂");
}

TEST_F(LocalizedLabels, ADestroyedLabelIsSkipped)
{
    auto& gone = MakeLabel<LocalizedText>("ui_play");
    auto& kept = MakeLabel<LocalizedText>("ui_shop");
    engine.Step();
    // The Step after Destroy lets the removal take effect before the language changes. The manager
    // must then pass over the label that is gone and still reach the one that remains.
    engine::Destroy(gone.gameObject());
    engine.Step();
    LocalizationManager::instance().LoadLocalizedText("es-ES");
    EXPECT_EQ(Shown(kept), "Tienda");
}

TEST_F(LocalizedLabels, LanguageButtonSwitchesAndRemembersTheLanguage)
{
    auto& label = MakeLabel<LocalizedText>("ui_settings");
    auto& object = engine::CreateGameObject("french");
    auto& button = object.AddComponent<engine::Button>();
    // The button's language comes from languageKey alone; the name of the object plays no part.
    object.AddComponent<LocalizationButton>().languageKey = "pt-BR";
    engine.Step();
    button.Click();
    EXPECT_EQ(Shown(label), "Configurações");
    // The stored preference is what lets the choice outlast this manager, so the click must write
    // it as well as relabel.
    EXPECT_EQ(engine->prefs().GetString("language-key"), "pt-BR");
}

} // namespace
