#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

// The mute button: silences every sound by the listener's volume and keeps the choice in the
// saved record. The button's image shows what a tap will do.
class MuteLogic : public engine::ComponentOf<MuteLogic> {
public:
    static constexpr const char* SOUND_ON_SPRITE = "UI/soundon_button";
    static constexpr const char* SOUND_OFF_SPRITE = "UI/soundoff_button";

    // The object with the Image (and the Button) of the mute button; this object when empty.
    engine::Handle<engine::GameObject> muteButton;

    void DescribeFields(engine::Fields& f) override;
    // First frame: applies the saved choice and listens to the button.
    void Start() override;

    void Mute();
    void Unmute();
    // A tap: mutes from full volume, unmutes from silence, leaves any other volume alone; the
    // record is saved in every case.
    void OnClick();

private:
    engine::GameObject& ButtonObject();
    void ShowSprite(const char* path);

    engine::Event<>::Subscription clickSubscription;
};
