/*
 * Start hooks the click event of the Button beside it, and each click has LocalizationManager load
 * languageKey.
 */
#include "services/LocalizationButton.h"

#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "services/LocalizationManager.h"

void LocalizationButton::DescribeFields(engine::Fields& f) { f("languageKey", languageKey); }

void LocalizationButton::Start()
{
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[LocalizationButton] No button on " + gameObject().name());
        return;
    }
    // The callback holds a handle instead of this, so a click that arrives after the component is
    // gone finds null and does nothing.
    engine::Handle<LocalizationButton> self(this);
    clickSubscription = button->onClick.Subscribe([self] {
        if (auto* b = self.get())
            b->OnClick();
    });
}

void LocalizationButton::OnClick() { LocalizationManager::instance().LoadLocalizedText(languageKey); }
