#pragma once

#include "platform/Component.h"
#include "platform/anim/AnimatorStateMachine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plays an authored controller on its object: sets the SpriteRenderer's (or UI Image's) sprite
// from the current frame, moves the animated properties of the object and its children, and
// calls the animation events' methods on the object's components (AnimationEventReceiver). Runs
// after Update and the tasks, before LateUpdate. Becoming enabled starts over from the default state with the
// parameters at their defaults.
class Animator : public ComponentOf<Animator> {
public:
    std::string controller; // resource path of the controller ("Animators/Enemies/Ranged")
    float speed = 1.0f;
    bool unscaledTime = false; // runs on real time: UI that animates while the game is paused
    // When set, frames are taken by their last name from this atlas instead ("idle_0" of
    // "Customization/Skins/kunoichi"): one controller serves every skin.
    std::string spriteSheet;

    void DescribeFields(Fields& f) override;

    // When created: loads the controller. When enabled: joins the frame loop, from the start.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Replaces the controller (null: the animator does nothing), from its default state.
    void SetController(std::shared_ptr<const AnimatorController> c);
    // Changes the atlas the frames come from; the next frame shows it.
    void SetSpriteSheet(std::string sheet)
    {
        spriteSheet = std::move(sheet);
        shownFrame_ = -1;
    }
    bool hasController() const { return machine_.has_value(); }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Jumps to a state at once, at a point of its clip (0..1).
    void Play(const std::string& state, float normalizedTime = 0.0f);
    bool IsInState(const std::string& state) const;
    std::string currentStateName() const;
    // Passes of the current state's clip since it was entered (1.5 = halfway through the second).
    float normalizedTime() const;
    // Seconds one pass of the current state's clip lasts at speed 1 (0 without a controller).
    float currentClipLength() const;

    // The frame loop's step: `deltaTime` and `unscaledDeltaTime` of this frame.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    void LoadAuthoredController();
    void ApplyPose();
    void ApplySprite();
    std::string FramePath(const std::string& frame) const;
    void ApplyTrack(const AnimationTrack& track, float time);
    void Dispatch(const AnimationEvent& event);

    std::optional<AnimatorStateMachine> machine_;
    std::string loaded_; // the controller path last loaded (or found missing)
    std::vector<const AnimationEvent*> events_;
    int shownState_ = -1;
    int shownFrame_ = -1;
    std::vector<std::string> warned_;
};

} // namespace engine
