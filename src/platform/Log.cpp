/*
 * Filters each log line against a process-wide threshold and hands what passes to the installed
 * sink, or to standard error when there is none. Both settings are globals, so a change affects
 * every later call.
 */
#include "platform/Log.h"

#include <cstdio>

namespace engine {
namespace {

LogLevel g_threshold = LogLevel::Info;
Log::Sink g_sink;

void WriteToStderr(LogLevel level, std::string_view line)
{
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n",
                 level == LogLevel::Error     ? "error: "
                 : level == LogLevel::Warning ? "warning: "
                                              : "",
                 static_cast<int>(line.size()), line.data());
}

} // namespace

void Log::Write(LogLevel level, std::string_view line)
{
    // Off is the highest level, so as a threshold it drops the other three. The second test drops
    // a line written at Off itself.
    if (level < g_threshold || level == LogLevel::Off)
        return;
    if (g_sink)
        g_sink(level, line);
    else
        WriteToStderr(level, line);
}

void Log::SetThreshold(LogLevel level) { g_threshold = level; }
LogLevel Log::Threshold() { return g_threshold; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

const char* Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
    }
    // Reached only by a value outside the enum.
    return "off";
}

bool Log::ParseLevel(std::string_view text, LogLevel& out)
{
    // Matches the exact lower-case names; out is left alone when none fits.
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

} // namespace engine
