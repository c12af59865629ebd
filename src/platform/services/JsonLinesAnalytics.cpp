#include "platform/services/JsonLinesAnalytics.h"

#include "platform/Log.h"
#include "platform/services/TimeText.h"

#include <nlohmann/json.hpp>
#include <fstream>

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataDir, std::uintmax_t maxBytes)
    : file_(dataDir / "analytics.jsonl"), maxBytes_(maxBytes)
{
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    OpenForAppend();
}

std::filesystem::path JsonLinesAnalytics::RotatedFile() const { return file_.parent_path() / "analytics.1.jsonl"; }

bool JsonLinesAnalytics::OpenForAppend()
{
    out_.close();
    out_.clear();
    out_.open(file_, std::ios::binary | std::ios::app);
    std::error_code ec;
    size_ = std::filesystem::exists(file_, ec) ? std::filesystem::file_size(file_, ec) : 0;
    if (ec)
        size_ = 0;
    if (!out_) {
        Log::Error("[Analytics] Cannot write " + file_.string());
        return false;
    }
    EndCutOffLine();
    return true;
}

void JsonLinesAnalytics::EndCutOffLine()
{
    // A program that died mid-line (or a full disk) leaves a last line without its end: the
    // next event would be glued onto it and lost to every reader of the lines.
    if (size_ == 0)
        return;
    std::ifstream in(file_, std::ios::binary);
    char last = '\n';
    if (!in.seekg(-1, std::ios::end) || !in.get(last) || last == '\n')
        return;
    out_ << '\n';
    out_.flush();
    ++size_;
}

void JsonLinesAnalytics::RotateIfFull(std::size_t nextLine)
{
    if (size_ == 0 || size_ + nextLine <= maxBytes_)
        return;
    out_.close();
    std::error_code ec;
    std::filesystem::rename(file_, RotatedFile(), ec);
    if (ec)
        Log::Error("[Analytics] Cannot rotate " + file_.string() + ": " + ec.message());
    OpenForAppend();
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsData& data)
{
    nlohmann::ordered_json line;
    line["time"] = TimeText::UtcIso8601(std::chrono::system_clock::now());
    line["event"] = name;
    if (!data.empty()) {
        auto& values = line["data"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : data)
            std::visit([&values, &k = key](const auto& v) { values[k] = v; }, value);
    }
    // Invalid UTF-8 from a caller must not throw out of a fire-and-forget call.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    RotateIfFull(text.size());
    if (!out_ && !OpenForAppend())
        return;
    out_ << text;
    out_.flush();
    size_ += text.size();
}

} // namespace engine
