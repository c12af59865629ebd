#pragma once

#include "platform/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects every log line while it lives, so a test can assert on the game's own words.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    int Count(const std::string& line) const;
    bool AnyContaining(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    engine::LogLevel previous_;
};

} // namespace testing_support
