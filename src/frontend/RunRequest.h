#pragma once

#include "platform/Subsystem.h"

class LevelSet;

// What the command line asked of the front end: an endless run at once (--mode endless) or a
// level (--mode level:SET:N), taken through the same operations as a player's taps, and whether
// this is a development build (--dev). A subsystem rather than a global, so that it ends with its
// engine.
class RunRequest final : public engine::Subsystem {
public:
    explicit RunRequest(engine::Engine&) {}
    bool endlessAtOnce = false;
    bool developmentBuild = false;
    const LevelSet* levelSet = nullptr;
    int levelNumber = 0;
};
