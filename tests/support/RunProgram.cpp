/*
 * Starts a program as a child process, gathers its two output streams through pipes and returns
 * them with its exit code. The three public runners share Run and differ only in the question that
 * decides when to send the signal: elapsed time, a marker in the output, or the caller's own test.
 * After the signal, reading goes on until both streams close, so output written during shutdown is
 * kept.
 */
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string QuorBinary()
{
    const char* dir = std::getenv("QUOR_BIN_DIR");
    return std::string(dir ? dir : "build/asan") + "/src/quor";
}

namespace {

// Runs the program, collecting its output; `stopNow` is asked after every read and once it
// answers true the program is sent `signal`, once.
template <typename StopNow>
ProgramResult Run(const std::string& program, const std::vector<std::string>& args, StopNow&& stopNow, int signal,
                  const std::vector<std::string>& environment = {}, const std::string& workingDir = {})
{
    int outPipe[2], errPipe[2];
    ProgramResult r;
    // If a pipe cannot be made the result goes back untouched, with exitCode still -1.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return r;
    // A run that names no data folder gets a fresh one of its own rather than the machine user's:
    // runs side by side would otherwise share it, and the game keeps one program per folder.
    std::optional<TempDir> dataHome;
    // Only an argument that is exactly "--data-dir" counts. The folder lives until Run returns,
    // and so outlasts the child.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
        dataHome.emplace();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        // The game follows the device language on a first start; tests expect their own.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they have to be gone for this value
        // to count.
        setenv("LANG", "C.UTF-8", 1);
        if (dataHome)
            setenv("XDG_DATA_HOME", dataHome->Path().c_str(), 1);
        // Applied after the defaults above, so a caller's "LANG=..." entry wins.
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        // Comes before execv, so a relative program path is looked up from workingDir. Exit code
        // 126 means the folder could not be entered, 127 that the program could not be started.
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent must give up its write ends, or the reads below would never see the end of the
    // output.
    close(outPipe[1]);
    close(errPipe[1]);
    const auto start = std::chrono::steady_clock::now();
    bool signalled = false;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        if (!signalled && stopNow(r, start)) {
            kill(pid, signal);
            signalled = true;
        }
        // The 50 ms limit brings the loop back to stopNow even while the program prints nothing.
        if (poll(fds, 2, 50) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream is no longer watched.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported the shell's way: SIGKILL, 9, gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, int stopAfterMs,
                         const std::vector<std::string>& environment, const std::string& workingDir)
{
    return Run(
        program, args,
        [stopAfterMs](const ProgramResult&, std::chrono::steady_clock::time_point start) {
            return stopAfterMs > 0 && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(stopAfterMs);
        },
        SIGTERM, environment, workingDir);
}

ProgramResult RunProgramUntilOutput(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& marker, int signal, int afterMs)
{
    std::optional<std::chrono::steady_clock::time_point> seen;
    return Run(
        program, args,
        [&](const ProgramResult& r, std::chrono::steady_clock::time_point) {
            // Searches all the output so far, so a marker split across two reads is still found.
            if (!seen && (r.out.find(marker) != std::string::npos || r.err.find(marker) != std::string::npos))
                seen = std::chrono::steady_clock::now();
            return seen && std::chrono::steady_clock::now() - *seen >= std::chrono::milliseconds(afterMs);
        },
        signal);
}

ProgramResult RunProgramUntil(const std::string& program, const std::vector<std::string>& args,
                              const std::function<bool(const ProgramResult&)>& stopNow, int signal)
{
    return Run(
        program, args, [&](const ProgramResult& r, std::chrono::steady_clock::time_point) { return stopNow(r); },
        signal);
}

nlohmann::json LastLine(const std::string& out)
{
    // For "a\n{}\n" end is 3 and start is 1, so "{}" is parsed along with its newline, which the
    // parser ignores. Empty output gives an empty piece and a discarded value.
    auto end = out.find_last_not_of('\n');
    auto start = out.find_last_of('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

} // namespace testing_support
