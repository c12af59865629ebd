#pragma once

#include "platform/Subsystem.h"

// What the command line asked of the front end: an endless run at once (--mode endless), taken
// through the same operation as a player's tap on the endless button, and whether this is a
// development build (--dev). A subsystem rather than a global, so that it ends with its engine.
class RunRequest final : public engine::Subsystem {
public:
    explicit RunRequest(engine::Engine&) {}
    bool endlessAtOnce = false;
    bool developmentBuild = false;
};
