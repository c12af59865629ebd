#include "support/RunProgram.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"
#include "support/TimeZone.h"

#include <nlohmann/json.hpp>
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

using testing_support::EpochMinutesUtc;
using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

constexpr const char* TIME_PATH = "/time/minutes-since-unix-epoch.php";

// A time service on this machine whose answer the test sets: the minutes of a day, or one of the
// ways a hostile or broken server answers.
class TimeServer {
public:
    enum class Mode { Minutes, Garbage, Huge, Slow, Error };

    TimeServer()
    {
        server_.Get(TIME_PATH, [this](const httplib::Request&, httplib::Response& res) {
            ++asked_;
            std::lock_guard lock(mutex_);
            switch (mode_) {
            case Mode::Minutes: res.set_content(std::to_string(minutes_) + "\n", "text/plain"); break;
            case Mode::Garbage: res.set_content("<html><body>It works!</body></html>", "text/html"); break;
            case Mode::Huge: res.set_content(std::string(3 << 20, '7'), "text/plain"); break;
            case Mode::Slow:
                std::this_thread::sleep_for(std::chrono::seconds(6));
                res.set_content(std::to_string(minutes_), "text/plain");
                break;
            case Mode::Error:
                res.status = 503;
                res.set_content(std::to_string(minutes_), "text/plain");
                break;
            }
        });
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TimeServer()
    {
        server_.stop();
        thread_.join();
    }

    void Answer(int year, int month, int day, int hour = 12)
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Minutes;
        minutes_ = EpochMinutesUtc(year, month, day, hour);
    }
    void Misbehave(Mode mode)
    {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    int Port() const { return port_; }
    int Asked() const { return asked_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    Mode mode_ = Mode::Minutes;
    std::int32_t minutes_ = 0;
    int port_ = 0;
    std::atomic<int> asked_{0};
};

// The game pointed at the test's server through the developer's services file, in UTC.
class TimeService : public ::testing::Test {
protected:
    TimeService()
    {
        const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
        std::ofstream(config.Path() / "services.json")
            << nlohmann::json{{"timeServiceUrl", base + TIME_PATH}, {"reachabilityProbeUrl", base + "/"}}.dump();
        setenv("QUOR_SERVICES_CONFIG", (config.Path() / "services.json").c_str(), 1);
        // A player past the tutorial, whom the home scene keeps on its menus: one frame makes the
        // record, before the home scene has asked for the time.
        auto first = RunProgram(QuorBinary(), {"--headless", "--frames", "1", "--data-dir", data.Path().string()});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        auto record = testing_support::ReadSavedRecord(data.Path());
        testing_support::CompleteTutorial(record);
        testing_support::WriteSavedRecord(data.Path(), record);
    }
    ~TimeService() override { unsetenv("QUOR_SERVICES_CONFIG"); }

    // One start of the game's home scene, until its daily check has settled (a new login day or the
    // time service's failure logged) however slow the machine, or for stopAfterMs; returns what it
    // logged. A fixed number of frames could end before the answer came on a busy machine.
    std::string Start(int stopAfterMs = 0)
    {
        const std::vector<std::string> args{
            "--headless", "--scene",  "ZezirIdizadAdozOvav", "--data-dir", data.Path().string(),
            "--frames",   "100000000"};
        testing_support::ProgramResult run;
        if (stopAfterMs) {
            run = RunProgram(QuorBinary(), args, stopAfterMs);
        } else {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            run = testing_support::RunProgramUntil(
                QuorBinary(), args,
                [&](const testing_support::ProgramResult& r) {
                    return r.err.find("New login day") != std::string::npos ||
                           r.err.find("[DailyLoginRewardsChecker] The time service") != std::string::npos ||
                           std::chrono::steady_clock::now() > limit;
                },
                SIGTERM);
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("\"frames\""), std::string::npos) << "the exit summary";
        return run.err;
    }

    nlohmann::json Record() const { return testing_support::ReadSavedRecord(data.Path()); }
    int Streak() const { return Record().value("ConsecutiveLoginDays", -1); }
    std::string LastLogin() const { return Record().value("LastLoginDate", ""); }

    testing_support::InTimeZone utc{"UTC"};
    TimeServer server;
    testing_support::TempDir config;
    testing_support::TempDir data;
};

} // namespace

TEST_F(TimeService, ThreeDaysInARowThenAGapAndHostileAnswersChangeNothing)
{
    for (int day = 1; day <= 3; ++day) {
        server.Answer(2031, 3, day);
        Start();
        EXPECT_EQ(Streak(), day) << "day " << day;
        EXPECT_EQ(LastLogin(), "2031-03-0" + std::to_string(day) + "T00:00:00");
        EXPECT_FALSE(Record().value("HasClaimedDailyRewardToday", true));
    }
    server.Answer(2031, 3, 5);
    Start();
    EXPECT_EQ(Streak(), 1) << "a day missed starts the ladder again";
    EXPECT_EQ(LastLogin(), "2031-03-05T00:00:00");

    // A week later the server goes bad in every way it can: nothing advances, nothing breaks.
    server.Answer(2031, 3, 12);
    for (auto mode : {TimeServer::Mode::Garbage, TimeServer::Mode::Huge, TimeServer::Mode::Error}) {
        server.Misbehave(mode);
        const std::string log = Start();
        EXPECT_NE(log.find("[DailyLoginRewardsChecker] The time service"), std::string::npos) << log;
        EXPECT_EQ(Streak(), 1);
        EXPECT_EQ(LastLogin(), "2031-03-05T00:00:00");
    }
    // The answer comes 6 s late, 2 s after the game gave up on it and while it still runs: it must
    // change nothing either.
    server.Misbehave(TimeServer::Mode::Slow);
    const std::string log = Start(9000);
    EXPECT_NE(log.find("did not answer within"), std::string::npos) << log;
    EXPECT_EQ(Streak(), 1);
    EXPECT_EQ(LastLogin(), "2031-03-05T00:00:00");
    EXPECT_GE(server.Asked(), 8);
}
