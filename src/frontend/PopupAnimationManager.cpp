/*
 * Plays icon popups one after another. A request starts at once or joins the queue; the end of a
 * popup, reported by the animation event or forced by the check in Update, starts the next icon or
 * clears playingAnimation_. Start time and clip length are reset for each popup and belong to the
 * clock that Now() picks.
 */
#include "frontend/PopupAnimationManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Image.h"
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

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

void PopupAnimationManager::Update()
{
    if (!playingAnimation_)
        return;
    const engine::Animator* animator = anim.get();
    // An id without an object means the animator was wired and is gone. One that was never wired
    // has the default id and is left to the time limit below.
    if (!animator && anim.id() != engine::ObjectId{}) {
        engine::Log::Warning("[PopupAnimationManager] The popup's animator was destroyed: the popup is dropped");
        AnimEv_PopupFinished();
        return;
    }
    // The maximum is kept because the animator may be in a shorter clip when it is sampled. With a
    // longest clip of 2 s the popup is ended once more than 5 s have passed.
    if (animator)
        popupLength_ = std::max(popupLength_, animator->currentClipLength());
    const double overrun = Now() - popupStartedAt_ - popupLength_;
    if (overrun <= POPUP_OVERRUN_SECONDS)
        return;
    engine::Log::Warning("[PopupAnimationManager] A popup did not end " +
                         std::to_string(static_cast<int>(std::lround(overrun))) +
                         " s after its animation's length: it is ended and the next one shown");
    AnimEv_PopupFinished();
}

double PopupAnimationManager::Now() const
{
    const engine::Time& time = engine().time();
    const engine::Animator* animator = anim.get();
    // On game time a pause does not count as overrun, since the animation stands still with it.
    return animator && !animator->unscaledTime ? time.timeAsDouble() : time.realtimeAsDouble();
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
    popupStartedAt_ = Now();
    popupLength_ = 0;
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
    // Copied first, because pop_front destroys the element and a reference to it would dangle.
    const engine::SpriteRef next = queuedPopups_.front();
    queuedPopups_.pop_front();
    PlayPopup(next);
}
