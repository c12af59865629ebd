/*
 * Keeps the listener's volume, the saved mute flag and the button's sprite in step. Start replays
 * the saved flag through Mute or Unmute, and a tap then chooses between the two by the listener's
 * volume, not by the flag.
 */
#include "services/MuteLogic.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "save/DataManager.h"
#include "save/SaveController.h"

void MuteLogic::DescribeFields(engine::Fields& f) { f("muteButton", muteButton); }

void MuteLogic::Start()
{
    if (DataManager::instance().saveState.IsMuted())
        Mute();
    else
        Unmute();
    if (auto* button = ButtonObject().GetComponent<engine::Button>()) {
        engine::Handle<MuteLogic> self(this);
        // Captures a handle instead of `this`, so a click that arrives after the component is gone
        // finds null and does nothing.
        clickSubscription = button->onClick.Subscribe([self] {
            if (auto* logic = self.get())
                logic->OnClick();
        });
    }
}

engine::GameObject& MuteLogic::ButtonObject()
{
    auto* object = muteButton.get();
    return object ? *object : gameObject();
}

void MuteLogic::ShowSprite(const char* path)
{
    if (auto* image = ButtonObject().GetComponent<engine::Image>())
        image->sprite = engine::SpriteRef(path);
}

void MuteLogic::Mute()
{
    ShowSprite(SOUND_ON_SPRITE);
    engine::AudioListener::SetVolume(0.0f);
    DataManager::instance().saveState.SetIsMuted(true);
}

void MuteLogic::Unmute()
{
    ShowSprite(SOUND_OFF_SPRITE);
    engine::AudioListener::SetVolume(1.0f);
    DataManager::instance().saveState.SetIsMuted(false);
}

void MuteLogic::OnClick()
{
    const float volume = engine::AudioListener::volume();
    // Exact float comparison is enough because Mute and Unmute set exactly 0 and 1.
    if (volume == 1.0f)
        Mute();
    else if (volume == 0.0f)
        Unmute();
    SaveController::SaveLocal();
}
