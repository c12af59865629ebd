/*
 * Lets the Escape key click one button among those enabled. Buttons add and remove themselves in a
 * shared static list as they are enabled and disabled, each change picks the highest priority
 * again, and in Update only the picked one reacts to the key.
 */
#include "frontend/BackButton.h"

#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"

#include <algorithm>

std::vector<engine::Handle<BackButton>> BackButton::activeBackButtons;
int BackButton::highestPriority = INT_MIN;
engine::Handle<BackButton> BackButton::highestPriorityBackButton;

void BackButton::DescribeFields(engine::Fields& f) { f("priority", priority); }

void BackButton::Awake() { targetButton = GetComponent<engine::Button>(); }

void BackButton::OnEnable()
{
    activeBackButtons.emplace_back(*this);
    RecalculateHighestPriorityBackButton();
}

void BackButton::OnDisable()
{
    // Must come before the recalculation, or the button being disabled could be picked again.
    std::erase_if(activeBackButtons, [this](const auto& b) { return !b || b.get() == this; });
    RecalculateHighestPriorityBackButton();
}

void BackButton::RecalculateHighestPriorityBackButton()
{
    // Buttons of an engine that has gone read as empty; they drop out here.
    std::erase_if(activeBackButtons, [](const auto& b) { return !b; });
    highestPriority = INT_MIN;
    highestPriorityBackButton = nullptr;
    // The comparison is strict, so of two buttons with equal priority the one enabled first stays
    // picked. The second condition lets a button whose priority is INT_MIN itself be picked when
    // it is first in the list.
    for (const auto& button : activeBackButtons)
        if (button->priority > highestPriority || !highestPriorityBackButton) {
            highestPriority = button->priority;
            highestPriorityBackButton = button;
        }
}

void BackButton::Update()
{
    if (!engine().input().GetKeyDown(engine::Key::Escape) || highestPriorityBackButton.get() != this)
        return;
    // A scene controller can hold the key back while input is not allowed; where there is none,
    // the click goes ahead.
    if (const SceneController* front = SceneController::instance(); front && !front->IsInputAllowed())
        return;
    if (engine::Button* button = targetButton.get())
        button->Click();
}
