#pragma once

namespace engine {

class Engine;

// The points of a frame where subsystems (physics, rendering, animation, audio, tweens) do their
// work, in frame order.
enum class FramePhase {
    Input,       // before the frame's input is applied: windows pump events, scripts inject
    AfterUpdate, // after Update and the tasks: animators, tweens
    Render,      // after LateUpdate: draw the world
    Gui,         // after the world: canvases and overlays (components' OnGUI follows)
    Present,     // after OnGUI: show the frame, take screenshots
    EndOfFrame,  // after destruction and scene loads
};

// One engine-wide service of a module, created on first use by Engine::Get<T>() and owned by the
// engine. Subsystems outlive every game object, so components may reach theirs until the end.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Once per fixed physics step, after the components' FixedUpdate.
    virtual void OnFixedStep(float dt) {}
    virtual void OnPhase(FramePhase phase) {}
};

} // namespace engine
