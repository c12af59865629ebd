#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string>

namespace engine {

class Button;
class Text;

// Drives the UI showcase scene: its button counts clicks into a label, so a person at a window
// (or a scripted tap) can see the whole press-to-click path working.
class UiShowcaseController : public ComponentOf<UiShowcaseController> {
public:
    Handle<Button> button;
    Handle<Text> label;
    int clicks = 0;

    UiShowcaseController() = default;
    UiShowcaseController(const UiShowcaseController& o)
        : ComponentOf<UiShowcaseController>(o), button(o.button), label(o.label), clicks(o.clicks)
    {}

    void DescribeFields(Fields& f) override;
    // Subscribes to the button while enabled.
    void OnEnable() override;
    void OnDisable() override;

    static std::string ClickText(int clicks);

private:
    Event<>::Subscription subscription_;
};

} // namespace engine
