#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// Starts desktop helper programs (the browser opener, the notification command). The program is
// looked up on PATH and gets its arguments as they are, one by one: nothing goes through a shell,
// so text from outside can never become a command.
class ProcessLauncher {
public:
    ProcessLauncher() = default;
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;
    // Collects children that have already ended; the others are left running (a browser the
    // opener started must outlive the game).
    ~ProcessLauncher();

    // argv[0] is the program. Returns false (and logs why) when it could not be started.
    bool Launch(const std::vector<std::string>& argv);

    // Waits for every child started so far; returns how many ended with a failure status.
    int WaitAll();
    // Collects the children that have ended, without waiting for the others.
    void ReapFinished();

private:
    std::vector<pid_t> children_;
};

} // namespace engine
