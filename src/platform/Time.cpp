/*
 * Advances the clocks once per frame and swaps deltaTime for the step length between
 * EnterFixedStep and LeaveFixedStep, which must alternate: a second Enter would overwrite the
 * saved frame delta.
 */
#include "platform/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds)
{
    realSeconds = std::max(0.0, realSeconds);
    realtime_ += realSeconds;
    // A 2 s stall adds 2 to realtime_ but at most 1/3 s to game time.
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(realSeconds, MaximumDeltaTime));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    physicsDebt_ += deltaTime_;
    ++frameCount_;
}

void Time::EnterFixedStep()
{
    inFixedStep_ = true;
    savedDeltaTime_ = deltaTime_;
    deltaTime_ = fixedDeltaTime_;
}

void Time::LeaveFixedStep()
{
    inFixedStep_ = false;
    deltaTime_ = savedDeltaTime_;
}

} // namespace engine
