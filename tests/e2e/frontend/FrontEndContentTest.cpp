/*
 * Runs the program headless on fixture scenes with a broken front-end panel and expects exit code
 * 1, with stderr giving the scene's file, the field and the fault.
 */
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {
const std::string kFixtures = std::string(QUOR_SOURCE_DIR) + "/tests/fixtures/assets";
}

TEST(FrontEndContent, AScenesMissingOrWrongPanelStopsTheLoadNamingTheFileAndTheField)
{
    struct Case {
        const char* scene;
        const char* field;
        // Matched as a substring of stderr, so the wording around it may change.
        const char* fault;
    };
    for (const Case& c : {Case{"FrontEndWithoutMissions", "missionUI", "required"},
                          Case{"FrontEndWithAFadeThatIsNoImage", "fadePanel", "no component of that type"}}) {
        // Made anew for each case, so no saved data passes between runs.
        testing_support::TempDir data;
        auto r = RunProgram(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", c.scene, "--frames", "2",
                                           "--data-dir", data.Path().string()});
        EXPECT_EQ(r.exitCode, 1) << c.scene;
        EXPECT_NE(r.err.find(std::string("Scenes/") + c.scene + ".json"), std::string::npos) << r.err;
        // The quotes stop a longer field name from matching.
        EXPECT_NE(r.err.find(std::string("'") + c.field + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
    }
}
