/*
 * Plays an authored animation graph by holding one float per parameter, the index of the current
 * state and a clock that is not wrapped at the clip's end. Setters only write values; the graph
 * reacts when Update next tests the transitions, while Play and Reset jump at once. Reset, Play
 * and transitions all go through Enter, which keeps the clock, the exit-time window and the
 * pending entry events in step. The controller is only read, so whatever changes during play lives
 * here.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller))
{
    Reset();
}

// Values are rebuilt in the order of the controller's parameters, because the index Resolve
// returns is used on both lists. Names already warned about stay quiet after a reset.
void AnimatorStateMachine::Reset()
{
    values_.clear();
    for (const auto& p : controller_->parameters())
        values_.push_back(p.defaultValue);
    Enter(controller_->defaultState(), 0.0f);
}

int AnimatorStateMachine::Resolve(const std::string& name, AnimatorParameterType type) const
{
    const int i = controller_->FindParameter(name);
    // Float and Int stand in for each other, as both are stored as floats; Bool and Trigger need
    // an exact match.
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    const bool ok = i >= 0 && (controller_->parameters()[i].type == type ||
                               (numeric && (controller_->parameters()[i].type == AnimatorParameterType::Float ||
                                            controller_->parameters()[i].type == AnimatorParameterType::Int)));
    if (ok)
        return i;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning("[Animator] Parameter '" + name + "' does not exist in " + controller_->name() +
                     (i >= 0 ? " with that type." : "."));
    }
    return -1;
}

void AnimatorStateMachine::SetBool(const std::string& name, bool value)
{
    if (int i = Resolve(name, AnimatorParameterType::Bool); i >= 0)
        values_[i] = value ? 1.0f : 0.0f;
}

bool AnimatorStateMachine::GetBool(const std::string& name) const
{
    const int i = Resolve(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}

void AnimatorStateMachine::SetFloat(const std::string& name, float value)
{
    if (int i = Resolve(name, AnimatorParameterType::Float); i >= 0)
        values_[i] = value;
}

float AnimatorStateMachine::GetFloat(const std::string& name) const
{
    const int i = Resolve(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

void AnimatorStateMachine::SetInteger(const std::string& name, int value)
{
    if (int i = Resolve(name, AnimatorParameterType::Int); i >= 0)
        values_[i] = static_cast<float>(value);
}

int AnimatorStateMachine::GetInteger(const std::string& name) const
{
    const int i = Resolve(name, AnimatorParameterType::Int);
    // The cast drops the fraction: 2.9 written to the parameter by SetFloat reads back as 2.
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

void AnimatorStateMachine::SetTrigger(const std::string& name)
{
    // The value stays 1 across Updates until a transition testing it is taken, or ResetTrigger or
    // Reset puts it back.
    if (int i = Resolve(name, AnimatorParameterType::Trigger); i >= 0)
        values_[i] = 1.0f;
}

void AnimatorStateMachine::ResetTrigger(const std::string& name)
{
    if (int i = Resolve(name, AnimatorParameterType::Trigger); i >= 0)
        values_[i] = 0.0f;
}

bool AnimatorStateMachine::Play(const std::string& state, float normalizedTime)
{
    const int s = controller_->FindState(state);
    if (s < 0) {
        Log::Warning("[Animator] Play: state '" + state + "' does not exist in " + controller_->name());
        return false;
    }
    // Turns passes into seconds: 0.5 of a 2-second clip starts the clock at 1.0. Starting past 0
    // skips the events at time 0, since Enter marks them pending only for a start at 0.
    Enter(s, std::max(0.0f, normalizedTime) * controller_->states()[s].clip.length());
    return true;
}

float AnimatorStateMachine::normalizedTime() const
{
    const float len = currentState().clip.length();
    // Passes add up on a looping clip: 5 seconds into a 2-second clip gives 2.5. A clip without
    // length reads as finished.
    return len > 0 ? time_ / len : 1.0f;
}

float AnimatorStateMachine::clipTime() const
{
    const AnimationClip& clip = currentState().clip;
    const float len = clip.length();
    if (len <= 0)
        return 0.0f;
    return clip.loop ? std::fmod(time_, len) : std::min(time_, len);
}

const std::string& AnimatorStateMachine::currentFrame() const
{
    // Static, so the reference returned for a state without frames stays valid after the call.
    static const std::string none;
    const int f = frameIndex();
    return f >= 0 ? currentState().clip.frames[f] : none;
}

bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& t) const
{
    using M = AnimatorCondition::Mode;
    // Every condition must hold, so an empty list passes and leaves the decision to the exit time.
    // Parameter indices are not range-checked here and must be valid.
    for (const auto& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case M::If: ok = v != 0; break;
        case M::IfNot: ok = v == 0; break;
        case M::Greater: ok = v > c.threshold; break;
        case M::Less: ok = v < c.threshold; break;
        case M::Equals: ok = v == c.threshold; break;
        case M::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool AnimatorStateMachine::ExitTimeReached(const AnimatorTransition& t) const
{
    if (!t.hasExitTime)
        return true;
    const AnimationClip& clip = currentState().clip;
    const float len = clip.length();
    if (len <= 0 || t.exitTime <= 0)
        return true;
    const float now = time_ / len;
    // A looping state offers an exit time below one pass once per pass, when it goes by;
    // otherwise the exit stays open once reached.
    if (clip.loop && t.exitTime < 1.0f) {
        const float before = lastFrom_ / len;
        // The mark is the first exit point after the start of the last span, which must then lie
        // within that span. With exitTime 0.75, a span from 0.7 to 0.8 passes gives floor(-0.05) +
        // 1 = 0, so the mark is 0.75 and the exit opens. From 0.8 the mark is already 1.75, so the
        // exit is shut until the next pass.
        const float mark = std::max(0.0f, std::floor(before - t.exitTime) + 1.0f) + t.exitTime;
        return before < mark && mark <= now;
    }
    return now >= t.exitTime;
}

bool AnimatorStateMachine::TryTransition()
{
    const auto& all = controller_->transitions();
    auto take = [&](const AnimatorTransition& t) {
        // Triggers are used up by the transition that tested them.
        for (const auto& c : t.conditions)
            if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                values_[c.parameter] = 0.0f;
        Enter(t.to, 0.0f);
    };
    // Transitions from any state come first, as they interrupt whatever plays.
    for (const auto& t : all) {
        // Without the self check, a condition that stays true would restart the state on each
        // Update. The exit time is measured on the state now playing, as the transition has no
        // source of its own.
        if (t.from == -1 && (t.to != state_ || t.canTransitionToSelf) && ConditionsHold(t) && ExitTimeReached(t)) {
            take(t);
            return true;
        }
    }
    // The first match wins, so the order of the controller's list is the priority.
    for (const auto& t : all) {
        if (t.from == state_ && ConditionsHold(t) && ExitTimeReached(t)) {
            take(t);
            return true;
        }
    }
    return false;
}

void AnimatorStateMachine::Enter(int state, float time)
{
    state_ = state;
    time_ = time;
    // Equal to time_, which leaves the exit window empty: a looping state can't leave by an exit
    // mark passed before it was entered.
    lastFrom_ = time;
    entryPending_ = time <= 0;
}

float AnimatorStateMachine::StateSpeed() const
{
    const AnimatorState& s = currentState();
    float speed = s.speed;
    if (s.speedParameter >= 0)
        speed *= values_[s.speedParameter];
    // A negative product stops the clock instead of running it backwards; CollectEvents and the
    // exit window rely on time not decreasing.
    return std::max(0.0f, speed);
}

// The span excludes `from` and includes `to`, so an event on the border of two Updates is reported
// once. The pointers refer to events inside the controller's clips and are valid only while it
// lives.
void AnimatorStateMachine::CollectEvents(float from, float to, std::vector<const AnimationEvent*>& events) const
{
    const AnimationClip& clip = currentState().clip;
    if (clip.events.empty() || to <= from)
        return;
    const float len = clip.length();
    if (!clip.loop || len <= 0) {
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= to)
                events.push_back(&e);
        return;
    }
    // Every pass the span touches, in order.
    for (double pass = std::floor(from / len); pass * len <= to; pass += 1.0) {
        for (const auto& e : clip.events) {
            // Places the event on the unwrapped clock. For a 1-second clip and a span from 0.9 to
            // 2.1, an event at 0.5 is tried at 0.5, 1.5 and 2.5, and only 1.5 is reported.
            const double at = pass * len + e.time;
            if (at > from && at <= to)
                events.push_back(&e);
        }
    }
}

void AnimatorStateMachine::Update(float deltaTime, std::vector<const AnimationEvent*>& events)
{
    // Must run before the clock moves: the exit test reads the span left by the previous Update,
    // which is overwritten below.
    TryTransition();
    // Comes after the transition, so a state just entered reports its own start. CollectEvents
    // leaves out its `from`, so these events are not reported twice.
    if (entryPending_) {
        entryPending_ = false;
        for (const auto& e : currentState().clip.events)
            if (e.time <= 0)
                events.push_back(&e);
    }
    const float from = time_;
    time_ += std::max(0.0f, deltaTime) * StateSpeed();
    lastFrom_ = from;
    CollectEvents(from, time_, events);
}

} // namespace engine
