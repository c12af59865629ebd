#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/Engine.h"
#ifndef __EMSCRIPTEN__
#include "platform/services/DesktopNotifications.h"
#endif

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "quor: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("quor %s\n", QUOR_VERSION);
        return 0;
    }
#ifndef __EMSCRIPTEN__
    // A page keeps no schedule of its own (its notifications answer as unavailable).
    if (options.notifications) {
        // The engine settles which data folder is meant (--data-dir or the default one).
        engine::EngineConfig config;
        config.dataDir = options.dataDir;
        engine::Engine engine(config);
        return engine::ListNotifications(engine.dataDir(), std::cout) ? 0 : 1;
    }
#endif
    return RunApplication(options);
}
