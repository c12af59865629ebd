#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<std::int64_t, std::string>;
using AnalyticsData = std::map<std::string, AnalyticsValue>;

// Named custom events, fire and forget, optionally with a small dictionary of values.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsData& data = {}) = 0;
};

} // namespace engine
