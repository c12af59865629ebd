/*
 * Routes the engine's log into a list of lines while the object lives, then clears the sink and
 * puts the earlier threshold back.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() : previous_(engine::Log::Threshold())
{
    engine::Log::SetThreshold(engine::LogLevel::Info);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture()
{
    // The sink's lambda holds this, so it must go before the object does, or later log lines would
    // reach a dead object.
    engine::Log::SetSink({});
    engine::Log::SetThreshold(previous_);
}

bool LogCapture::Contains(const std::string& line) const
{
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int LogCapture::Count(const std::string& line) const
{
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogCapture::AnyContaining(const std::string& fragment) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

} // namespace testing_support
