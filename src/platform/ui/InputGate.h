#pragma once

#include "platform/Handle.h"
#include "platform/Subsystem.h"

namespace engine {

class Engine;
class GameObject;

// The game's input switch, the front end's input blocker: while closed, a transparent blocker
// over every game canvas swallows each press, so nothing under it reacts and the game does not
// take the press as its own. The services' overlays (house ads, leaderboards) are drawn above it
// and keep their buttons. Built on first use in the persistent scene.
class InputGate final : public Subsystem {
public:
    // Over the game's canvases, under the services' overlays.
    static constexpr int SORTING_ORDER = 28000;

    explicit InputGate(Engine& engine) : engine_(engine) {}

    void Toggle(bool allowed);
    bool IsAllowed() const { return allowed_; }

    // The gate of the current engine.
    static InputGate& Current();

private:
    GameObject& Blocker();

    Engine& engine_;
    Handle<GameObject> blocker_;
    bool allowed_ = true;
};

} // namespace engine
