#pragma once

#include "platform/Event.h"

#include <functional>

class GameController;

// The shared start of a spawn marker: it rolls once, at once when a run is live, otherwise when
// the next run starts (markers of the opening world are built before the tap). Destroying the
// owner drops the subscription with this object.
class RunStartRoll {
public:
    // Returns the controller, or nullptr (with `errorLine` logged) when the scene has none.
    GameController* Arm(const char* errorLine, std::function<void()> roll);

private:
    engine::Event<>::Subscription started_;
    bool rolled_ = false;
};
