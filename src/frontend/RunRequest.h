#pragma once

#include "platform/Subsystem.h"

// What the command line asked of the first run (--mode endless: start it without a tap). The run
// starter reads it when it wakes; a subsystem rather than a global, so that it ends with its engine.
class RunRequest final : public engine::Subsystem {
public:
    explicit RunRequest(engine::Engine&) {}
    bool endlessAtOnce = false;
};
