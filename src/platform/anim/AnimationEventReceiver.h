#pragma once

#include "platform/anim/AnimationClip.h"

#include <string_view>
#include <type_traits>

namespace engine {

// Matches one animation event against the names a component declares, and calls the match.
class AnimationEventTable {
public:
    explicit AnimationEventTable(const AnimationEvent& event) : event_(event) {}

    // `method` takes nothing or the event (for its string, float and int parameters).
    template <typename F> void operator()(std::string_view name, F&& method)
    {
        if (name != event_.function)
            return;
        ++calls_;
        if constexpr (std::is_invocable_v<F, const AnimationEvent&>)
            method(event_);
        else
            method();
    }

    const AnimationEvent& event() const { return event_; }
    int calls() const { return calls_; }

private:
    const AnimationEvent& event_;
    int calls_ = 0;
};

// A component whose methods an animation can call by name. Declare each one once:
//
//     void AnimationEvents(engine::AnimationEventTable& events) override
//     {
//         events("FireBullet", [this] { FireBullet(); });
//         events("AnimEv_PlaySound", [this](const engine::AnimationEvent& e) { PlaySound(e.stringParameter); });
//     }
//
// Called by the Animator of the same object, after its pose for the frame is applied, for every
// event the clip passed; every component of the object that declares the name is called. A
// handler may destroy or deactivate anything (destruction waits for the end of the frame).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void AnimationEvents(AnimationEventTable& events) = 0;
};

} // namespace engine
