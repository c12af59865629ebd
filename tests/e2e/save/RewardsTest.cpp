// Rewards a player earns outside runs, tapped by name in the services screen: a house ad watched
// to the end pays 5 coins, a skipped one nothing, and the community page pays once however often
// it is opened, across restarts.
#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "save/DataStoreJson.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

const std::string SOCIAL = "Canvas/Social Row/Social Panel/";
const std::string AD_BUTTON = SOCIAL + "Rewarded Ad/Watch Ad Button";
const std::string SKIP = "House Ad Overlay/Card/Skip";

struct Tap {
    int frame;
    std::string path;
};

class Rewards : public testing::Test {
protected:
    testing_support::ProgramResult Run(const std::vector<Tap>& taps, int frames)
    {
        std::ofstream script(data / "taps.script");
        for (const auto& tap : taps)
            script << "{\"frame\": " << tap.frame << ", \"tap\": \"" << tap.path << "\"}\n";
        script.close();
        auto run = RunProgram(QuorBinary(), {"--headless", "--data-dir", data.Path().string(), "--scene",
                                             "ServicesShowcase", "--log-level", "info", "--script",
                                             (data / "taps.script").string(), "--frames", std::to_string(frames)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }
    int Coins() const
    {
        const auto text = engine::FileIO::ReadFile(data / "quor.dat");
        const auto json = engine::Base64::Decode(text.value_or(""));
        const auto record = json ? DataStoreJson::Read(*json) : std::nullopt;
        EXPECT_TRUE(record);
        return record ? record->CurrencyBalance : -1;
    }

    testing_support::TempDir data;
};

} // namespace

TEST_F(Rewards, AnAdWatchedToTheEndPaysFiveCoinsAndASkippedOneNothing)
{
    // The button shows once the ad service has started (its first check after a second).
    Run({{90, AD_BUTTON}}, 90 + 5 * 60 + 30);
    EXPECT_EQ(Coins(), 5);

    Run({{90, AD_BUTTON}, {150, SKIP}}, 200);
    EXPECT_EQ(Coins(), 5);
}

TEST_F(Rewards, TheCommunityRewardIsPaidOnceForTwoTapsAndARestart)
{
    const auto first = Run({{10, SOCIAL + "Community Button"}, {30, SOCIAL + "Community Button"}}, 60);
    EXPECT_EQ(Coins(), 25);
    EXPECT_NE((first.out + first.err).find("[UrlOpener] OpenURL("), std::string::npos);

    Run({{10, SOCIAL + "Community Button"}}, 30);
    EXPECT_EQ(Coins(), 25);
}
