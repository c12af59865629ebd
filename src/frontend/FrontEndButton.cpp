/*
 * Turns a click into a named call on the scene controller, which is looked up at each click rather
 * than kept.
 */
#include "frontend/FrontEndButton.h"

#include "frontend/SceneController.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

void FrontEndButton::DescribeFields(engine::Fields& f)
{
    f("method", method);
    f("argument", argument);
}

void FrontEndButton::Start()
{
    auto* button = GetComponent<engine::Button>();
    if (!button)
        return;
    click_ = button->onClick.Subscribe([this] {
        SceneController* front = SceneController::instance();
        if (!front)
            return;
        engine::UiEventTable table(method, argument);
        front->UiEvents(table);
        // No call counted means that no operation matched the name, so a misspelt template shows
        // up in the log.
        if (table.calls() == 0)
            engine::Log::Warning("[FrontEndButton] the front end has no operation \"" + method + "\"");
    });
}
