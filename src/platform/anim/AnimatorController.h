#pragma once

#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

// One test of a transition. Bools and triggers use If / IfNot; numbers compare with threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1; // index into the controller's parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1; // -1: from any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // in passes of the source state's clip
    bool canTransitionToSelf = false; // only for transitions from any state
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    int speedParameter = -1; // a float parameter multiplying the speed, or -1
};

// The authored graph an animator runs: parameters, states with their clips, and transitions.
// Read from JSON (see assets/Animators/README.md for the form); immutable once loaded, so many
// animators share one.
class AnimatorController {
public:
    // Throws std::runtime_error naming the fault.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const nlohmann::json& j);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

} // namespace engine
