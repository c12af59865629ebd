#pragma once

#include "platform/Engine.h"
#include "support/TempDir.h"

#include <memory>

namespace testing_support {

// A headless engine for one test: assets from the repository, a fresh data folder, a fixed
// frame time of 1/60 s and a fixed seed, and one empty active scene.
class TestEngine {
public:
    explicit TestEngine(double frameTime = 1.0 / 60.0);

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    engine::Engine& get() { return *engine_; }
    engine::Scene& scene() { return *scene_; }
    const TempDir& dataDir() const { return data_; }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine_->Step();
    }
    // As many frames as `seconds` take at the engine's frame time, and one more.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameTime_) + 1); }

private:
    double frameTime_;
    TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Scene* scene_ = nullptr;
};

} // namespace testing_support
