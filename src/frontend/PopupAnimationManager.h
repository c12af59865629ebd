#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/render/SpriteRef.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class Image;
} // namespace engine

// Announces things one at a time with an icon that pops up (the mission screen's completed
// missions): an icon asked for while one is showing waits its turn, in the order asked. The
// animation's end event moves the queue on; should it never come (the animator destroyed, a clip
// without the event, the object switched off mid-popup), a watchdog ends the popup so that the
// ones behind it still show.
class PopupAnimationManager : public engine::ComponentOf<PopupAnimationManager>, public engine::AnimationEventReceiver {
public:
    static constexpr const char* ANIM_KEY_SHOW_POPUP = "ShowPopup";
    // How long a popup may run past the length of its animation before the watchdog ends it.
    static constexpr float POPUP_OVERRUN_SECONDS = 3.0f;

    engine::Handle<engine::Animator> anim;
    std::shared_ptr<engine::AudioClip> sfx;
    std::vector<engine::Handle<engine::Image>> popupImages;
    void DescribeFields(engine::Fields& f) override;
    void AnimationEvents(engine::AnimationEventTable& events) override;

    // The watchdog, before the animators run.
    void Update() override;

    void PlayOrEnqueuePopup(const engine::SpriteRef& icon);
    void PlayPopup(const engine::SpriteRef& icon);
    // The popup animation's last frame calls this.
    void AnimEv_PopupFinished();

    bool playingAnimation() const { return playingAnimation_; }
    std::size_t queued() const { return queuedPopups_.size(); }

private:
    // The clock of the animator: real time for one that runs through pauses, else game time.
    double Now() const;

    std::deque<engine::SpriteRef> queuedPopups_;
    bool playingAnimation_ = false;
    double popupStartedAt_ = 0;
    float popupLength_ = 0; // the longest clip the animator has played for this popup
};
