#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <climits>
#include <vector>

namespace engine {
class Button;
}

// The hardware back key (Escape, and Android's back key, which the window reports as Escape)
// clicks one button: of the back buttons enabled, the one with the highest priority, the first
// enabled among equals. Nothing happens while the front end blocks input.
class BackButton : public engine::ComponentOf<BackButton> {
public:
    int priority = 0;
    engine::Handle<engine::Button> targetButton;
    void DescribeFields(engine::Fields& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void RecalculateHighestPriorityBackButton();
    static BackButton* HighestPriorityBackButton() { return highestPriorityBackButton.get(); }

private:
    static std::vector<engine::Handle<BackButton>> activeBackButtons;
    static int highestPriority;
    static engine::Handle<BackButton> highestPriorityBackButton;
};
