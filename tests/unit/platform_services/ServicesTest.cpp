/*
 * Runs a whole Engine on a temporary data directory and checks which platform services it hands
 * out. Services reached through Services::Current() answer asynchronously, so each test makes its
 * request, calls engine.Step() once and only then looks at the result.
 */
#include "platform/services/Services.h"
#include "platform/Engine.h"
#include "platform/services/fakes/FakeServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TempDir;

TEST(Services, AHeadlessEngineGetsOfflineServicesAnsweredAtTheStartOfAFrame)
{
    TempDir dir;
    EngineConfig config;
    config.headless = true;
    config.dataDir = dir.Path();
    Engine engine(config);

    PlatformServices& services = Services::Current();
    EXPECT_FALSE(services.Network().IsInternetReachable());
    auto request = services.Web().Get("http://services.quor.example/time/minutes-since-unix-epoch.php");
    // Being offline does not shorten the path: the request is still pending when Get returns, and
    // its failure arrives with the next Step.
    EXPECT_FALSE(request->IsDone());
    engine.Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().error, "offline");

    testing_support::LogCapture log;
    EXPECT_TRUE(services.Opener().OpenURL("https://quor.example/"));
    EXPECT_TRUE(log.Contains("[UrlOpener] OpenURL(https://quor.example/)"));
    services.Events().CustomEvent("headless");
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
}

TEST(Services, TestsCanInstallFakes)
{
    TempDir dir;
    EngineConfig config;
    config.dataDir = dir.Path();
    Engine engine(config);
    auto fakes = std::make_unique<FakeServices>();
    // Ownership of the fakes moves into Install, so a reference is taken first to read the call
    // counter afterwards.
    FakeServices& installed = *fakes;
    engine.Get<Services>().Install(std::move(fakes));

    bool signedIn = false;
    Services::Current().Games().SignIn([&](bool ok) { signedIn = ok; });
    engine.Step();
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(installed.games.signInCalls, 1);
}
