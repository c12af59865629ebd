#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// A compact choice among options: shows the chosen one and moves to the next on a tap (wrapping
// round). Made for the developers' panel, where lists are short and a pop-up list would be more
// than the job needs.
class Dropdown : public engine::ComponentOf<Dropdown> {
public:
    engine::Handle<engine::Text> captionText;
    std::vector<std::string> options;

    engine::Event<int> onValueChanged;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;

    int value() const { return value_; }
    // Selects without telling the listeners (as filling the list does).
    void SetValueWithoutNotify(int value);
    // Selects and tells the listeners when the choice changed.
    void SetValue(int value);
    void SetOptions(std::vector<std::string> newOptions);
    void Next();
    void Previous();
    // The tint of the button's image (the panel marks a bad choice red).
    void SetColor(engine::Color color);
    engine::Color color() const;

private:
    void Refresh();

    int value_ = 0;
    engine::Event<>::Subscription click_;
};
