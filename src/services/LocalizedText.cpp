/*
 * Start subscribes first and then draws the label once, so a later language change goes through
 * the same Refresh as the first showing.
 */
#include "services/LocalizedText.h"

#include "platform/Fields.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

void LocalizedText::DescribeFields(engine::Fields& f)
{
    f("key", key);
    f("textField", textField);
}

void LocalizedText::Start()
{
    Label();
    engine::Handle<LocalizedText> self(this);
    languageSubscription = LocalizationManager::instance().OnNewLanguageLoaded.Subscribe([self] {
        if (auto* label = self.get())
            label->Refresh();
    });
    Refresh();
}

void LocalizedText::SetKey(const std::string& newKey)
{
    key = newKey;
    Refresh();
}

engine::Text* LocalizedText::Label()
{
    // An empty handle is filled here on demand, which is what lets SetKey show its text before
    // Start has run.
    if (!textField)
        textField = engine::Handle<engine::Text>(GetComponent<engine::Text>());
    return textField.get();
}

void LocalizedText::Refresh()
{
    if (auto* label = Label())
        label->text = LocalizationManager::instance().GetLocalizedValue(key);
}
