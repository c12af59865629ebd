#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

// A button that switches the game to one language ("fr-FR", "ko", ...).
class LocalizationButton : public engine::ComponentOf<LocalizationButton> {
public:
    std::string languageKey;

    void DescribeFields(engine::Fields& f) override;
    // First frame: listens to the Button on the same object.
    void Start() override;
    void OnClick();

private:
    engine::Event<>::Subscription clickSubscription;
};
