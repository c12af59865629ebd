#pragma once

#include "platform/Handle.h"
#include "platform/Subsystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class AnimatorController;
class Engine;

// Steps every enabled animator once a frame, after Update and the tasks; loads controllers.
class Animators final : public Subsystem {
public:
    explicit Animators(Engine& engine);

    // A controller by resource path, read once; null (with the fault logged) when it is missing
    // or malformed.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t count() const { return animators_.size(); }

    void OnPhase(FramePhase phase) override;

private:
    Engine& engine_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animator>> stepping_;
};

} // namespace engine
