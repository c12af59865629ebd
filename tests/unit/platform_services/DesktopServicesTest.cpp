/*
 * Builds the whole set of desktop services over a temporary folder and follows a few calls through
 * to the files they leave behind, then does a short check of the fake set. Preferences are filled
 * first, turned into options, and the options into services, so a setting made later would not be
 * seen here. Saved-game and web answers arrive through Update, which the tests call by hand in
 * place of a frame loop.
 */
#include "platform/services/DesktopServices.h"
#include "platform/FileIO.h"
#include "platform/Preferences.h"
#include "platform/services/fakes/FakeServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <cstdlib>

using namespace engine;
using testing_support::TempDir;

TEST(DesktopServices, KeepsEverythingInTheDataFolderAndHonoursThePlayersSettings)
{
    TempDir dir;
    Preferences prefs(dir / "prefs.json");
    prefs.SetString("cloud-folder", (dir / "synced").string());
    prefs.SetInt("house-ads", 0);
    const char* assets = std::getenv("QUOR_ASSETS");
    auto options = DesktopServicesOptions::FromPreferences(dir / "data", assets ? assets : "assets", prefs);
    options.probeReachability = false;
    DesktopServices services(options);

    services.Events().CustomEvent("started");
    services.Notifications(); // constructed, nothing scheduled
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "analytics.jsonl"));
    // This follows from "house-ads" being set to 0 above.
    EXPECT_FALSE(services.Ads().InventoryAvailable());
    EXPECT_EQ(services.Settings().adIdLookupUrl, "https://services.quor.example/query/quor-android");

    // The cloud answers only a signed-in player, and keeps its files in the chosen folder.
    std::optional<SavedGameRequestStatus> status;
    // Asks for the saved game and runs one frame, since the answer arrives in Update. status keeps
    // its old value if nothing answers, which is why the two calls below expect different results.
    auto open = [&] {
        services.SavedGames().OpenWithAutomaticConflictResolution(
            "quor.dat", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus s, SavedGameHandle) { status = s; });
        services.Update(1.0 / 60);
    };
    open();
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
    services.Games().SignIn({});
    open();
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(std::filesystem::exists(dir / "synced"));
    // No Update is needed here: SetValue returns its result directly and the file is there at
    // once.
    EXPECT_TRUE(services.KeyValueCloud().SetValue("Quor_Save_Data", ToBytes("{}")));
    EXPECT_TRUE(std::filesystem::exists(dir / "synced" / "keyvalue.json")) << "both clouds share the synced folder";
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "gameservices.json"));
}

TEST(FakeServices, DeliverAnswersOnUpdate)
{
    FakeServices services;
    services.web.RespondText("http://time.test/minutes", "29000000");
    std::string text;
    services.Web().Get("http://time.test/minutes", [&](const WebResponse& r) { text = r.text; });
    // Still empty, because the fake must hold its answer until Update, as a real request would.
    EXPECT_TRUE(text.empty());
    services.Update(1.0 / 60);
    EXPECT_EQ(text, "29000000");
    EXPECT_EQ(services.web.RequestedUrls().size(), 1u);
}
