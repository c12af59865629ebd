#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The path of the built game program.
std::string QuorBinary();

// Runs a program with arguments (no shell) and collects its output. With stopAfterMs > 0 the
// program is sent SIGTERM after that many milliseconds, as a person pressing Ctrl-C would.
// The program sees the "C.UTF-8" locale, whatever the machine's, plus `environment`
// ("NAME=value" entries), in `workingDir` when one is given.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, int stopAfterMs = 0,
                         const std::vector<std::string>& environment = {}, const std::string& workingDir = {});

// Runs a program and sends it `signal` (SIGTERM, SIGKILL) `afterMs` after its output first holds
// `marker`: for stopping it at a chosen moment of what it does, whatever the speed of the machine.
ProgramResult RunProgramUntilOutput(const std::string& program, const std::vector<std::string>& args,
                                    const std::string& marker, int signal, int afterMs = 0);

// Runs a program and sends it `signal` once `stopNow` answers true; it is asked with the output so
// far every few milliseconds, from the calling thread.
ProgramResult RunProgramUntil(const std::string& program, const std::vector<std::string>& args,
                              const std::function<bool(const ProgramResult&)>& stopNow, int signal);

// The program's exit summary: its last line of output, parsed (a discarded value when it is not JSON).
nlohmann::json LastLine(const std::string& out);

} // namespace testing_support
