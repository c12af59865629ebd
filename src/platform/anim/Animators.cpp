/*
 * Keeps the list of registered animators and advances them in the AfterUpdate phase, and loads
 * controllers through the shared resource cache. Animators are held by handle, so one destroyed
 * while still listed resolves to null and is passed over.
 */
#include "platform/anim/Animators.h"

#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <algorithm>

namespace engine {

Animators::Animators(Engine& engine) : engine_(engine) {}

std::shared_ptr<const AnimatorController> Animators::LoadController(std::string_view path)
{
    auto& cache = engine_.resources().Cache<AnimatorController>();
    const std::string key(path);
    // Only successes are cached, so a path that failed is tried, and logged, again on the next
    // call.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    try {
        auto json = engine_.resources().LoadJson(path);
        if (!json) {
            Log::Error("[Animator] no controller at \"" + key + "\"");
            return nullptr;
        }
        // A malformed controller makes this throw; the handler below turns that into a log line
        // and a null result.
        auto controller = AnimatorController::FromJson(key, *json);
        cache[key] = controller;
        return controller;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Animator] ") + e.what());
        return nullptr;
    }
}

void Animators::Register(Animator& animator)
{
    Handle<Animator> h(animator);
    // A second entry would advance the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), h) == animators_.end())
        animators_.push_back(h);
}

void Animators::Unregister(Animator& animator) { std::erase(animators_, Handle<Animator>(animator)); }

void Animators::OnPhase(FramePhase phase)
{
    if (phase != FramePhase::AfterUpdate)
        return;
    // A snapshot: event handlers may enable, disable or destroy animators while we walk.
    stepping_ = animators_;
    const float dt = engine_.time().deltaTime();
    const float real = engine_.time().unscaledDeltaTime();
    for (const Handle<Animator>& h : stepping_) {
        // Checked at its turn, not when the copy was made, so an animator destroyed or disabled by
        // an earlier one's event is skipped. One registered during the walk is first stepped next
        // frame.
        Animator* a = h.get();
        if (a && a->isActiveAndEnabled())
            a->Advance(dt, real);
    }
}

} // namespace engine
