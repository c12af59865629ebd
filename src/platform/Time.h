#pragma once

#include <cstdint>

namespace engine {

// The three clocks: scaled game time, scaled time since the scene loaded, and real time since
// start-up; plus the time scale and the physics step length.
class Time {
public:
    // Longest frame the game advances by: a stall (a debugger, a slow disk) must not tunnel the
    // ninja through walls.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeAsDouble() const { return realtime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Negative scales are refused (kept at 0): time never runs backwards.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Steps shorter than a tenth of a millisecond would stall the frame; they are clamped.
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step < 0.0001f ? 0.0001f : step; }
    // Inside a physics step, deltaTime reads the step length, as components expect.
    bool inFixedStep() const { return inFixedStep_; }

    // ---- driven by the frame loop -------------------------------------------------------------
    void BeginFrame(double realSeconds);
    void MarkLevelLoaded() { levelLoadTime_ = time_; }
    void EnterFixedStep();
    void LeaveFixedStep();
    // Scaled seconds still owed to physics; the frame loop takes them off step by step.
    double& physicsDebt() { return physicsDebt_; }

private:
    float deltaTime_ = 0.0f;
    float savedDeltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double levelLoadTime_ = 0.0;
    double realtime_ = 0.0;
    double physicsDebt_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = DefaultFixedDeltaTime;
    bool inFixedStep_ = false;
    std::uint64_t frameCount_ = 0;
};

} // namespace engine
