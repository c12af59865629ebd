/*
 * Feeds small input scripts through the parser and then, by way of ScriptedInput, into a running
 * test engine. The parsed events are loaded once, and each Step moves the engine on one frame, so
 * the order of steps and checks is the timeline itself. Bad lines must raise a LoadError that says
 * where they stand.
 */
#include "platform/LoadError.h"
#include "platform/ScriptedInput.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputScript, ReplaysPointerAndKeysOnTheirFramesAndRoundTrips)
{
    const std::string script = "{\"frame\": 2, \"pointer\": \"down\", \"x\": 10, \"y\": 20}\n"
                               "# a comment line\n"
                               "{\"frame\": 3, \"pointer\": \"up\", \"x\": 30, \"y\": 40}\n"
                               "{\"frame\": 3, \"key\": \"escape\"}\n";
    auto events = ParseInputScript(script, "test.script");
    ASSERT_EQ(events.size(), 3u);
    // Event 1 is the "up" at (30, 40); writing it out and parsing that text again must give the
    // same x.
    EXPECT_EQ(ParseInputScript(FormatInputEvent(events[1].frame, events[1].event), "x")[0].event.position.x, 30.0f);

    testing_support::TestEngine engine;
    engine->Get<ScriptedInput>().Load(events);
    engine.Step();
    // The first Step is frame 1, before the script's earliest event on frame 2.
    EXPECT_FALSE(engine->input().GetMouseButton());
    engine.Step();
    EXPECT_TRUE(engine->input().GetMouseButtonDown());
    EXPECT_EQ(engine->input().mousePosition(), (Vector2{10, 20}));
    engine.Step();
    EXPECT_TRUE(engine->input().GetMouseButtonUp());
    EXPECT_TRUE(engine->input().GetKeyDown(Key::Escape));
    engine.Step();
    EXPECT_FALSE(engine->input().GetMouseButtonUp());
    EXPECT_FALSE(engine->input().GetKeyDown(Key::Escape));
    // The script never releases Escape, so the key stays held after its one frame of GetKeyDown.
    EXPECT_TRUE(engine->input().GetKey(Key::Escape));
}

TEST(InputScript, MalformedLinesNameFileAndLine)
{
    for (const char* bad : {"{\"pointer\": \"down\"}", "{\"frame\": 1, \"key\": \"hyperspace\"}", "not json",
                            "{\"frame\": 1, \"pointer\": \"down\", \"x\": 1}",
                            "{\"frame\": 1, \"key\": \"escape\", \"down\": \"yes\"}"}) {
        try {
            ParseInputScript(std::string("\n") + bad, "in.script");
            ADD_FAILURE() << bad;
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("in.script:2: ", 0), 0u) << e.what();
        }
    }
}
