/*
 * Builds a controller from JSON and resolves the names in it to indexes. The order matters:
 * parameters come first because states may name one for their speed, then states, then
 * transitions, which refer to both. Clips are read along with their states. A fault at any point
 * throws, so the caller gets a complete controller or none.
 */
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

// FromJson recognises these errors by the opening words of the message, so the prefix here and the
// test there must change together.
[[noreturn]] void Fail(const std::string& controller, const std::string& what)
{
    throw std::runtime_error("animator controller \"" + controller + "\": " + what);
}

AnimatorParameterType ParseType(const std::string& c, const std::string& t)
{
    if (t == "bool")
        return AnimatorParameterType::Bool;
    if (t == "float")
        return AnimatorParameterType::Float;
    if (t == "int")
        return AnimatorParameterType::Int;
    if (t == "trigger")
        return AnimatorParameterType::Trigger;
    Fail(c, "unknown parameter type \"" + t + "\"");
}

AnimatorCondition::Mode ParseMode(const std::string& c, const std::string& m)
{
    using M = AnimatorCondition::Mode;
    if (m == "if")
        return M::If;
    if (m == "ifNot")
        return M::IfNot;
    if (m == "greater")
        return M::Greater;
    if (m == "less")
        return M::Less;
    if (m == "equals")
        return M::Equals;
    if (m == "notEqual")
        return M::NotEqual;
    Fail(c, "unknown condition mode \"" + m + "\"");
}

// Every parameter type keeps its default as one float: true is 1, false is 0, and a missing or
// non-numeric value is 0.
float DefaultValue(const nlohmann::json& d)
{
    if (d.is_boolean())
        return d.get<bool>() ? 1.0f : 0.0f;
    return d.is_number() ? d.get<float>() : 0.0f;
}

} // namespace

// Returns the index that states and conditions store, or -1 if there is none. Names are unique
// once loaded, because FromJson calls this before adding each parameter.
int AnimatorController::FindParameter(const std::string& name) const
{
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const
{
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const nlohmann::json& j)
{
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name;
    try {
        for (const auto& p : j.value("parameters", nlohmann::json::array())) {
            AnimatorParameter param;
            param.name = p.at("name").get<std::string>();
            param.type = ParseType(name, p.value("type", "bool"));
            param.defaultValue = DefaultValue(p.value("default", nlohmann::json()));
            if (c->FindParameter(param.name) >= 0)
                Fail(name, "parameter \"" + param.name + "\" declared twice");
            c->parameters_.push_back(std::move(param));
        }
        for (const auto& s : j.at("states")) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            if (c->FindState(state.name) >= 0)
                Fail(name, "state \"" + state.name + "\" declared twice");
            // The state's own JSON object doubles as its clip: frames, fps, events and tracks sit
            // beside the name and speed, and the clip takes the state's name.
            state.clip = AnimationClip::FromJson(state.name, s);
            state.speed = s.value("speed", 1.0f);
            if (s.contains("speedParameter")) {
                // Stored as an index, so parameters must keep their order once states refer to
                // them.
                state.speedParameter = c->FindParameter(s.at("speedParameter").get<std::string>());
                if (state.speedParameter < 0)
                    Fail(name, "state \"" + state.name + "\" uses an undeclared speed parameter");
            }
            c->states_.push_back(std::move(state));
        }
        if (c->states_.empty())
            Fail(name, "no states");
        // Resolved after all states are read, so it may name one from anywhere in the list.
        if (j.contains("defaultState")) {
            c->defaultState_ = c->FindState(j.at("defaultState").get<std::string>());
            if (c->defaultState_ < 0)
                Fail(name, "the default state is not declared");
        }
        for (const auto& t : j.value("transitions", nlohmann::json::array())) {
            AnimatorTransition tr;
            const std::string from = t.at("from").get<std::string>();
            const std::string to = t.at("to").get<std::string>();
            // -1 means any state as the source, but it is also what a failed search returns, so
            // the check below looks at the name as well. "Any" has no special meaning as a target.
            tr.from = (from == "Any") ? -1 : c->FindState(from);
            tr.to = c->FindState(to);
            if ((tr.from < 0 && from != "Any") || tr.to < 0)
                Fail(name, "transition " + from + " -> " + to + " names an undeclared state");
            for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
                AnimatorCondition ac;
                const std::string param = cond.at("parameter").get<std::string>();
                ac.parameter = c->FindParameter(param);
                if (ac.parameter < 0)
                    Fail(name, "transition " + from + " -> " + to + " tests undeclared \"" + param + "\"");
                const auto type = c->parameters_[ac.parameter].type;
                const bool isSwitch = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                // Without a mode, a bool or trigger is tested with If and a number with Greater. A
                // float condition giving just its parameter therefore gets Greater with threshold
                // 0.
                ac.mode = ParseMode(name, cond.value("mode", isSwitch ? "if" : "greater"));
                ac.threshold = cond.value("threshold", 0.0f);
                tr.conditions.push_back(ac);
            }
            // The presence of the key turns the wait on: an exitTime of 0.5 gives true and 0.5,
            // while a transition with neither conditions nor exitTime ends up with true and 1.
            tr.hasExitTime = t.contains("exitTime");
            tr.exitTime = t.value("exitTime", 1.0f);
            // A transition must wait for something: with no condition it waits for the clip's end.
            if (tr.conditions.empty() && !tr.hasExitTime)
                tr.hasExitTime = true;
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            c->transitions_.push_back(std::move(tr));
        }
    } catch (const nlohmann::json::exception& e) {
        Fail(name, e.what());
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // Errors from this file already carry the controller's name and go on as they are. A
        // clip's error gets it added, as in: animator controller "Ranged": clip "idle": fps must
        // be above 0.
        if (what.rfind("animator controller", 0) == 0)
            throw;
        Fail(name, what);
    }
    return c;
}

} // namespace engine
