/*
 * A tap inverts the recording flag in the save state, then Refresh redraws the image from that
 * state, so no copy of the setting is kept here to fall out of step.
 */
#include "services/RecordingToggleButton.h"

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "save/DataManager.h"
#include "services/MuteLogic.h"

void RecordingToggleButton::Start()
{
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Handle<RecordingToggleButton> self(this);
        clickSubscription = button->onClick.Subscribe([self] {
            if (auto* toggle = self.get())
                toggle->OnClick();
        });
    }
    Refresh();
}

void RecordingToggleButton::OnClick()
{
    auto& saveState = DataManager::instance().saveState;
    saveState.SetIsRecordingEnabled(!saveState.IsRecordingEnabled());
    Refresh();
}

void RecordingToggleButton::Refresh()
{
    const bool on = DataManager::instance().saveState.IsRecordingEnabled();
    // Borrows the mute button's sprites in the same sense: an enabled setting shows
    // SOUND_OFF_SPRITE, as Unmute does.
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = engine::SpriteRef(on ? MuteLogic::SOUND_OFF_SPRITE : MuteLogic::SOUND_ON_SPRITE);
}
