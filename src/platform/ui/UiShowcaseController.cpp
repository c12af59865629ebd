/*
 * Counts a button's clicks and shows the total in a label, which is written once on enabling and
 * again after each click until OnDisable drops the subscription.
 */
#include "platform/ui/UiShowcaseController.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

void UiShowcaseController::DescribeFields(Fields& f)
{
    f("button", button);
    f("label", label);
}

std::string UiShowcaseController::ClickText(int clicks)
{
    if (clicks == 0)
        return "Tap the button";
    return "Clicked <b><color=#F5B942>" + std::to_string(clicks) + "</color></b> time" + (clicks == 1 ? "" : "s");
}

void UiShowcaseController::OnEnable()
{
    if (Text* text = label.get())
        text->text = ClickText(clicks);
    // The callback holds a bare this, so the subscription must not outlive the controller. The
    // label is looked up again on each click.
    if (Button* b = button.get())
        subscription_ = b->onClick.Subscribe([this] {
            ++clicks;
            Log::Info("[UiShowcaseController] clicked " + std::to_string(clicks));
            if (Text* text = label.get())
                text->text = ClickText(clicks);
        });
}

void UiShowcaseController::OnDisable() { subscription_.Reset(); }

} // namespace engine
