/*
 * Builds a headless engine with its own data folder and fixed seed, takes assets from QUOR_ASSETS
 * when set, and adds the scene "Test".
 */
#include "support/TestEngine.h"

#include <cstdlib>

namespace testing_support {

TestEngine::TestEngine(double frameTime) : frameTime_(frameTime)
{
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = data_.Path();
    config.frameTime = frameTime;
    config.seed = 1234u;
    if (const char* assets = std::getenv("QUOR_ASSETS"))
        config.assetsDir = assets;
    engine_ = std::make_unique<engine::Engine>(config);
    scene_ = &engine_->scenes().CreateScene("Test");
}

} // namespace testing_support
