#pragma once

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend_testing {

// A player's tap on the UI object at `path` (from its scene's root): pressed on one frame,
// released on the next, at the centre of its rectangle.
inline void TapByPath(testing_support::TestEngine& engine, const std::string& path)
{
    const auto target = engine->Get<engine::UiSystem>().FindTapTarget(path);
    ASSERT_TRUE(target.error.empty()) << path << ": " << target.error;
    engine->input().InjectPointer(engine::Input::PointerPhase::Down, target.screen);
    engine.Step();
    engine->input().InjectPointer(engine::Input::PointerPhase::Up, target.screen);
    engine.Step();
}

} // namespace frontend_testing
