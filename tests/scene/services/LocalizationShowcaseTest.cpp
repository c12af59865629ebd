/*
 * Loads the LocalizationShowcase scene on a null render backend and compares what its labels show
 * with the manager's texts for the language in use. The fixture drops the shared
 * LocalizationManager, registers the component types the scene needs and loads a record before a
 * test body runs. The parameterized test stores a language under "language-key" and then loads the
 * scene; the other test loads it first and switches by a button click. The manager outlives a
 * single engine, so it is destroyed on both sides of a test.
 */
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "services/LocalizationButton.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedText.h"
#include "services/ServicesComponents.h"

#include "LoadedRecord.h"
#include "support/Languages.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using testing_support::TestEngine;

namespace {

// The localization showcase as the program loads it, with the language a player chose before.
class LocalizationShowcase : public ::testing::TestWithParam<const char*> {
protected:
    LocalizationShowcase()
    {
        // Members are built before this body runs, so the engine already exists here. Dropping the
        // manager first keeps a language or table loaded by an earlier test in the same process
        // from carrying over.
        LocalizationManager::DestroyInstance();
        LocalizationManager::SetSources({});
        // The backend and the component types must be in place before a test calls LoadScene,
        // which builds the scene's objects from the registered types.
        engine->Get<engine::RenderSystem>().SetBackend(std::make_unique<engine::NullRenderBackend>(540, 960));
        engine::RegisterRenderComponents(engine->components());
        engine::RegisterUiComponents(engine->components());
        engine::RegisterAudioComponents(engine->components());
        RegisterServicesComponents(engine->components());
        services_testing::LoadRecord(engine); // the mute button reads it
    }
    ~LocalizationShowcase() override { LocalizationManager::DestroyInstance(); }

    std::vector<LocalizedText*> Labels() { return engine->world().FindObjectsOfType<LocalizedText>(); }

    TestEngine engine;
};

TEST_P(LocalizationShowcase, EveryLabelShowsTheStoredLanguage)
{
    const std::string language = GetParam();
    // The choice is written before the scene loads, so labels that start with the scene can pick
    // it up. Written afterwards, it would test nothing about start-up.
    engine->prefs().SetString("language-key", language);
    testing_support::LogCapture log;
    engine->scenes().LoadScene("LocalizationShowcase");
    engine.Step(2);
    const auto labels = Labels();
    // Without this lower bound an empty list would skip the loop and pass with no label checked.
    ASSERT_GE(labels.size(), 10u);
    for (auto* label : labels) {
        const auto* text = label->GetComponent<engine::Text>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, LocalizationManager::instance().GetLocalizedValue(label->Key())) << label->Key();
        // A lookup that hands back the key itself would satisfy the comparison above, so a label
        // showing its raw key is ruled out separately.
        EXPECT_NE(text->text, label->Key()) << "no text for " << label->Key() << " in " << language;
    }
    EXPECT_EQ(LocalizationManager::instance().CurrentLanguageKey(), language);
    // The missing first letter makes one search match both "Error" and "error".
    EXPECT_FALSE(log.AnyContaining("rror"));
}

INSTANTIATE_TEST_SUITE_P(SevenLanguages, LocalizationShowcase, ::testing::ValuesIn(testing_support::SHIPPED_LANGUAGES));

// This shares the parameterized fixture but is a plain test, so it must not call GetParam, which
// is valid only in a parameterized run.
TEST_F(LocalizationShowcase, ALanguageButtonRelabelsTheWholeScreen)
{
    engine->scenes().LoadScene("LocalizationShowcase");
    engine.Step(2);
    for (auto* button : engine->world().FindObjectsOfType<LocalizationButton>()) {
        if (button->languageKey == "zh-CN")
            button->GetComponent<engine::Button>()->Click();
    }
    // No frame is stepped between the click and this loop: the relabelling has to be finished by
    // the time Click returns.
    for (auto* label : Labels()) {
        if (label->Key() == "ui_play") {
            EXPECT_EQ(label->GetComponent<engine::Text>()->text, "开始");
        }
    }
    EXPECT_EQ(engine->prefs().GetString("language-key"), "zh-CN");
}

} // namespace
