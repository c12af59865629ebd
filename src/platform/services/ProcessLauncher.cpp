/*
 * Spawns helper programs and keeps each child's pid until its exit status has been collected.
 * Launch reaps finished children before it starts another, so neither zombies nor stale pids pile
 * up from one launch to the next. WaitAll blocks for the children still listed and empties the
 * list, while ReapFinished only polls them.
 */
#include "platform/services/ProcessLauncher.h"

#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

ProcessLauncher::~ProcessLauncher() { ReapFinished(); }

bool ProcessLauncher::Launch(const std::vector<std::string>& argv)
{
    ReapFinished();
    if (argv.empty() || argv.front().empty())
        return false;

    // The pointers borrow the characters of argv's strings, which outlive the spawn call. The
    // extra slot is for the null pointer that must end the array.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The helper must not read the game's input, nor keep the game's files and sockets open (a
    // browser it starts may live far longer than the game).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Closing starts at 3, so the helper still shares the game's standard output and error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message is built from err and not from
    // errno.
    if (err != 0) {
        Log::Error("[ProcessLauncher] Could not start " + argv.front() + ": " + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

int ProcessLauncher::WaitAll()
{
    int failures = 0;
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only that case is retried.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A child killed by a signal has no exit code and counts as a failure too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    children_.clear();
    return failures;
}

void ProcessLauncher::ReapFinished()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running and its pid stays. A collected child
        // returns its pid, and one that can't be waited for returns -1; both leave the list.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace engine
