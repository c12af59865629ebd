/*
 * Runs DesktopUrlOpener with small shell scripts in a temporary directory as the program it
 * starts. A script writes what it received into files, and the test reads them after
 * WaitForOpeners, because the script is a separate process that may not have written them sooner.
 * Refusals show up as a false result, a log line and the absence of those files.
 */
#include "platform/FileIO.h"
#include "platform/services/DesktopUrlOpener.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// A stand-in for the desktop's opener: records how many arguments it got and the first one.
std::string MakeRecordingOpener(const TempDir& dir)
{
    const auto script = dir / "opener";
    // printf '%s' adds no line end, so the recorded argument can be compared with the address byte
    // for byte.
    FileIO::WriteFileAtomic(script, "#!/bin/sh\nprintf '%s' \"$#\" > '" + (dir / "count").string() +
                                        "'\nprintf '%s' \"$1\" > '" + (dir / "argument").string() + "'\n");
    // The script is started as a program, so its owner needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

} // namespace

TEST(DesktopUrlOpener, PassesTheAddressUnchangedAsOneArgument)
{
    TempDir dir;
    const std::string marker = (dir / "ran-something-else").string();
    // Each address holds characters that a shell would act on, such as &, ;, $( ), backquotes or
    // quotes. If one were put into a shell command line, the marker file would appear or the
    // recorded argument would differ.
    const std::vector<std::string> addresses = {
        "https://quor.example/page?a=1&b=2",
        "http://quor.example/;touch " + marker,
        "https://quor.example/$(touch " + marker + ")`touch " + marker + "`|| touch " + marker + " > x",
        "market://details?id=com.quor.game&referrer=utm_source%3Dcrosspromotion",
        "HTTPS://QUOR.EXAMPLE/ 'quoted' \"double\" *",
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        DesktopUrlOpener opener(MakeRecordingOpener(dir));
        ASSERT_TRUE(opener.OpenURL(address));
        EXPECT_EQ(opener.WaitForOpeners(), 0);
        EXPECT_EQ(FileIO::ReadFile(dir / "count"), "1");
        EXPECT_EQ(FileIO::ReadFile(dir / "argument"), address);
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
}

TEST(DesktopUrlOpener, RefusesOtherSchemesWithALogLine)
{
    TempDir dir;
    DesktopUrlOpener opener(MakeRecordingOpener(dir));
    LogCapture log;
    for (const std::string address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://quor.example/", "quor-game://x", "", "https://",
          "https://quor.example/\nrm -rf x", "marketing://x", " https://quor.example/"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(opener.OpenURL(address));
    }
    EXPECT_EQ(opener.WaitForOpeners(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "count")) << "the opener must not have run";
    EXPECT_TRUE(log.AnyContaining("[UrlOpener] Refused to open \"file:///etc/passwd\""));
}

TEST(DesktopUrlOpener, AMissingOpenerIsLoggedNotFatal)
{
    DesktopUrlOpener opener("quor-no-such-opener-program");
    LogCapture log;
    EXPECT_FALSE(opener.OpenURL("https://quor.example/"));
    EXPECT_TRUE(log.AnyContaining("Could not start quor-no-such-opener-program"));
}

TEST(DesktopUrlOpener, TheOpenerGetsNoneOfTheGamesOpenFiles)
{
    TempDir dir;
    const auto script = dir / "opener";
    // $$ is the script's own process id, so the test on /proc tells whether descriptor 57 is open
    // in the script.
    FileIO::WriteFileAtomic(script, "#!/bin/sh\nif [ -e /proc/$$/fd/57 ]; then echo open; else echo closed; fi > '" +
                                        (dir / "fd").string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const int file = ::open((dir / "save").c_str(), O_WRONLY | O_CREAT, 0600); // inheritable
    // dup2 gives the copy a fixed number for the script to look for, and the copy is inherited
    // across exec unless the opener closes it.
    ASSERT_EQ(::dup2(file, 57), 57);

    DesktopUrlOpener opener(script.string());
    ASSERT_TRUE(opener.OpenURL("https://quor.example/"));
    opener.WaitForOpeners();
    ::close(57);
    ::close(file);
    EXPECT_EQ(FileIO::ReadFile(dir / "fd"), "closed\n");
}
