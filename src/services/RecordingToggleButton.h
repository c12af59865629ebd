#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

// Flips the stored recording setting; its image shows the setting. Nothing else in the game acts
// on the setting beyond storing it and telling its listeners.
class RecordingToggleButton : public engine::ComponentOf<RecordingToggleButton> {
public:
    // First frame: listens to the Button on the same object and shows the setting.
    void Start() override;
    void OnClick();
    void Refresh();

private:
    engine::Event<>::Subscription clickSubscription;
};
