// Two devices that share one synced cloud folder, as two copies of the program with their own
// data folders: progress travels through the folder, copies a sync tool keeps side by side wait
// for the player's choice, and a damaged cloud file never replaces a good record.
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

namespace fs = std::filesystem;

const std::string PANEL = "Canvas/Cloud Row/Rows/Cloud Panel/";
// The dialogs cover the whole screen: they live on the canvas itself.
const std::string DIALOGS = "Canvas/";

class Device {
public:
    Device(const std::string& name, const fs::path& cloud) : name_(name)
    {
        std::ofstream(data_ / "prefs.json") << "{\"cloud-folder\": \"" << cloud.string() << "\"}";
    }

    // Plays an endless run with the bot for a number of frames.
    void Play(int frames)
    {
        Run({"--mode", "endless", "--autoplay", "--seed", "3", "--frames", std::to_string(frames)});
    }

    // Opens the services screen and taps the given objects, one every 20 frames.
    testing_support::ProgramResult Tap(const std::vector<std::string>& paths, int frames = 200)
    {
        std::ofstream script(data_ / "taps.script");
        int frame = 10;
        for (const auto& path : paths) {
            script << "{\"frame\": " << frame << ", \"tap\": \"" << path << "\"}\n";
            frame += 20;
        }
        script.close();
        return Run({"--scene", "ServicesShowcase", "--log-level", "info", "--script", (data_ / "taps.script").string(),
                    "--frames", std::to_string(frames)});
    }
    void SignIn() { Tap({PANEL + "Not Signed In/Sign In Button"}); }
    testing_support::ProgramResult SaveToCloud()
    {
        return Tap({PANEL + "Cloud Buttons/Save Button", DIALOGS + "Save Confirmation/Panel/Yes Button"});
    }
    testing_support::ProgramResult LoadFromCloud(std::vector<std::string> then = {})
    {
        std::vector<std::string> taps{PANEL + "Cloud Buttons/Load Button",
                                      DIALOGS + "Load Confirmation/Panel/Yes Button"};
        taps.insert(taps.end(), then.begin(), then.end());
        return Tap(taps);
    }

    DataStore Record() const
    {
        const auto text = engine::FileIO::ReadFile(data_ / "quor.dat");
        EXPECT_TRUE(text) << name_;
        const auto json = engine::Base64::Decode(text.value_or(""));
        auto record = json ? DataStoreJson::Read(*json) : std::nullopt;
        EXPECT_TRUE(record) << name_;
        return record.value_or(DataStore{});
    }
    std::string RecordText() const { return DataStoreJson::Write(Record()); }

private:
    testing_support::ProgramResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--headless", "--data-dir", data_.Path().string()});
        auto result = RunProgram(QuorBinary(), args);
        EXPECT_EQ(result.exitCode, 0) << name_ << ": " << result.err;
        return result;
    }

    std::string name_;
    testing_support::TempDir data_;
};

std::size_t FilesIn(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

std::string Logged(const testing_support::ProgramResult& run) { return run.out + run.err; }

} // namespace

TEST(TwoDevices, ProgressTravelsThroughTheSharedFolderAndConflictsWaitForThePlayer)
{
    testing_support::TempDir cloudDir;
    const fs::path cloud = cloudDir.Path();
    Device a("A", cloud), b("B", cloud);

    // Play on A and save to the cloud; load on B and find A's progress.
    a.Play(300);
    a.SignIn();
    a.SaveToCloud();
    const DataStore first = a.Record();
    ASSERT_GT(first.TimePlayedMS, 0);
    b.SignIn();
    b.LoadFromCloud();
    EXPECT_EQ(b.Record().TimePlayedMS, first.TimePlayedMS);
    EXPECT_EQ(b.Record().NumGamesPlayed, first.NumGamesPlayed);

    // Both play on, A longer, and both save while the folder is not syncing: the sync tool then
    // keeps A's save as a conflicting copy beside B's.
    a.Play(600);
    a.SaveToCloud();
    const fs::path aside = cloudDir / "aside";
    fs::create_directory(aside);
    fs::rename(cloud / "quor.dat", aside / "quor.dat");
    fs::rename(cloud / "quor.dat.meta", aside / "quor.dat.meta");
    b.Play(200);
    b.SaveToCloud();
    fs::rename(aside / "quor.dat", cloud / "quor (conflicted copy 2026-12-25).dat");
    fs::rename(aside / "quor.dat.meta", cloud / "quor.dat (conflicted copy 2026-12-25).meta");
    fs::remove(aside);
    const DataStore longer = a.Record(), shorter = b.Record();
    ASSERT_GT(longer.TimePlayedMS, shorter.TimePlayedMS);

    // B loads and is asked; leaving without choosing loses neither copy and changes nothing.
    const auto undecided = b.LoadFromCloud();
    EXPECT_NE(Logged(undecided).find("disagree, asking which to keep"), std::string::npos) << Logged(undecided);
    EXPECT_EQ(FilesIn(cloud), 4u);
    EXPECT_EQ(b.Record().TimePlayedMS, shorter.TimePlayedMS);
    EXPECT_EQ(b.Record().NumGamesPlayed, shorter.NumGamesPlayed);

    // The first card is the copy with the longest play time; keeping it brings A's progress to B
    // and leaves one saved game in the folder.
    b.LoadFromCloud({DIALOGS + "Save Conflict Dialog/Panel/Card A/Keep Button"});
    EXPECT_EQ(b.Record().TimePlayedMS, longer.TimePlayedMS);
    EXPECT_EQ(b.Record().NumGamesPlayed, longer.NumGamesPlayed);
    EXPECT_EQ(FilesIn(cloud), 2u);
    EXPECT_EQ(DataStoreJson::Read(*engine::FileIO::ReadFile(cloud / "quor.dat"))->TimePlayedMS, longer.TimePlayedMS);
}

TEST(TwoDevices, ADamagedCloudFileNeverReplacesAGoodRecord)
{
    testing_support::TempDir cloudDir;
    Device a("A", cloudDir.Path());
    a.Play(120);
    a.SignIn();
    a.SaveToCloud();
    const std::string good = a.RecordText();
    const std::string saved = *engine::FileIO::ReadFile(cloudDir / "quor.dat");

    const struct {
        const char* what;
        std::string content;
        const char* alert;
    } cases[] = {
        {"truncated", saved.substr(0, saved.size() / 3), "cloud_load_unreadable"},
        {"empty", "", "cloud_load_no_data"},
        {"from a newer game", "{\"SaveSystemVersion\":9,\"CurrencyBalance\":99999}", "cloud_load_newer_version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine::FileIO::WriteFileAtomic(cloudDir / "quor.dat", c.content));
        const auto run = a.LoadFromCloud();
        EXPECT_NE(Logged(run).find(std::string("ShowCloudSyncAlert(") + c.alert + ")"), std::string::npos)
            << Logged(run);
        const DataStore after = a.Record();
        EXPECT_EQ(after.TimePlayedMS, DataStoreJson::Read(good)->TimePlayedMS);
        EXPECT_EQ(after.CurrencyBalance, DataStoreJson::Read(good)->CurrencyBalance);
    }
}
