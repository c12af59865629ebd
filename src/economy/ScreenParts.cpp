/*
 * Sets a label's text, or does nothing without a label.
 */
#include "economy/ScreenParts.h"

#include "platform/ui/Text.h"

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text)
{
    if (engine::Text* t = label.get())
        t->text = text;
}
