#include "frontend/PopupAnimationManager.h"

#include "platform/Fields.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"

void PopupAnimationManager::DescribeFields(engine::Fields& f)
{
    f("anim", anim);
    f("sfx", sfx);
    f("popupImages", popupImages);
}

void PopupAnimationManager::AnimationEvents(engine::AnimationEventTable& events)
{
    events("AnimEv_PopupFinished", [this] { AnimEv_PopupFinished(); });
}

void PopupAnimationManager::PlayOrEnqueuePopup(const engine::SpriteRef& icon)
{
    if (playingAnimation_)
        queuedPopups_.push_back(icon);
    else
        PlayPopup(icon);
}

void PopupAnimationManager::PlayPopup(const engine::SpriteRef& icon)
{
    playingAnimation_ = true;
    for (const auto& image : popupImages)
        if (engine::Image* i = image.get())
            i->sprite = icon;
    if (engine::Animator* animator = anim.get())
        animator->SetTrigger(ANIM_KEY_SHOW_POPUP);
    if (AudioManager* audio = AudioManager::instance(); audio && sfx)
        audio->PlaySound(sfx);
}

void PopupAnimationManager::AnimEv_PopupFinished()
{
    if (queuedPopups_.empty()) {
        playingAnimation_ = false;
        return;
    }
    const engine::SpriteRef next = queuedPopups_.front();
    queuedPopups_.pop_front();
    PlayPopup(next);
}
