#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Runs one controller: parameter values, the current state and its clock. Each Update first
// takes at most one transition (reacting to parameters set since the last frame), then advances
// the clip and reports the events passed. A state entered at its start (by a transition, Play
// or Reset) reports its events at time 0 in the first Update it is current.
class AnimatorStateMachine {
public:
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    // Back to the default state with every parameter at its default.
    void Reset();

    // Unknown names and wrong types are ignored with one warning per name.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const { return controller_->FindParameter(name) >= 0; }

    // Jumps to a state at once (no transition), at a point of its clip (in passes, 0..1).
    // False for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0.0f);

    // Advances by `deltaTime` seconds of animation time; appends the events passed, in order.
    void Update(float deltaTime, std::vector<const AnimationEvent*>& events);

    const AnimatorState& currentState() const { return controller_->states()[state_]; }
    bool IsInState(const std::string& name) const { return currentState().name == name; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // Seconds into the current pass of the clip: wrapped when looping, held at the end otherwise.
    float clipTime() const;
    // The sprite the current frame shows, or empty when the state has no frames.
    const std::string& currentFrame() const;
    int frameIndex() const { return currentState().clip.FrameAt(time_); }

private:
    int Resolve(const std::string& name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    bool TryTransition();
    void Enter(int state, float time);
    void CollectEvents(float from, float to, std::vector<const AnimationEvent*>& events) const;
    float StateSpeed() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = 0;
    float time_ = 0;     // seconds since the state was entered (not wrapped)
    float lastFrom_ = 0; // the span the last Update advanced over, for exit times
    bool entryPending_ = false;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
