/*
 * Keeps one selected index into a list of texts and shows its text as the caption. Taps go through
 * Next to SetValue, and each change of value or options passes through SetValueWithoutNotify,
 * which keeps the index in range for Refresh.
 */
#include "frontend/Dropdown.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Dropdown::DescribeFields(engine::Fields& f)
{
    f("captionText", captionText);
    f("options", options);
}

void Dropdown::Awake()
{
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Handle<Dropdown> self(this);
        click_ = button->onClick.Subscribe([self] {
            if (auto* dropdown = self.get())
                dropdown->Next();
        });
    }
    Refresh();
}

void Dropdown::SetValueWithoutNotify(int value)
{
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0.
    value_ = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    Refresh();
}

void Dropdown::SetValue(int value)
{
    const int before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so asking for 99 while on the last option notifies nobody.
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Dropdown::SetOptions(std::vector<std::string> newOptions)
{
    options = std::move(newOptions);
    // Clamps the old index to the new list, silently even if it moves.
    SetValueWithoutNotify(value_);
}

void Dropdown::Next()
{
    if (!options.empty())
        SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void Dropdown::Previous()
{
    // Adding size - 1 avoids a negative remainder: from 0 of 3, (0 + 2) % 3 is 2.
    if (!options.empty())
        SetValue((value_ + static_cast<int>(options.size()) - 1) % static_cast<int>(options.size()));
}

void Dropdown::SetColor(engine::Color color)
{
    if (auto* image = GetComponent<engine::Image>())
        image->color = color;
}

engine::Color Dropdown::color() const
{
    const auto* image = GetComponent<engine::Image>();
    return image ? image->color : engine::Color::white();
}

void Dropdown::Refresh()
{
    if (auto* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[value_];
}
