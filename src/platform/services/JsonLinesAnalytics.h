#pragma once

#include "platform/services/Analytics.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine {

// Appends one JSON object per event to analytics.jsonl in the data folder:
//   {"time":"2026-03-04T14:00:00Z","event":"rate-button-clicked","data":{"day":3}}
// When the next line would take the file past the size limit, the file becomes
// analytics.1.jsonl (replacing an older one) and a fresh file is started, so the log never grows
// without bound and a crash costs at most the line being written.
class JsonLinesAnalytics : public Analytics {
public:
    static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 1024 * 1024;

    explicit JsonLinesAnalytics(const std::filesystem::path& dataDir, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);

    void CustomEvent(const std::string& name, const AnalyticsData& data = {}) override;

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path RotatedFile() const;

private:
    void RotateIfFull(std::size_t nextLine);
    bool OpenForAppend();
    void EndCutOffLine();

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};

} // namespace engine
