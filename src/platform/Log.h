#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

// The engine log: one line per call, in the game's own words ("[GameController] Play()").
// Lines below the threshold are dropped; release builds set the threshold to Off at start-up.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();

    // Replaces where lines go (standard error by default); an empty sink restores the default.
    static void SetSink(Sink sink);

    static const char* LevelName(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

} // namespace engine
