/*
 * Stores analytics events in a public list instead of sending them, and answers simple questions
 * about that list.
 */
#pragma once

#include "platform/services/Analytics.h"

#include <algorithm>
#include <vector>

namespace engine {

// Keeps every event in order, for tests to assert on names and values.
class RecordingAnalytics : public Analytics {
public:
    struct Entry {
        std::string name;
        AnalyticsData data;
    };

    void CustomEvent(const std::string& name, const AnalyticsData& data = {}) override
    {
        events.push_back({name, data});
    }

    // Matches the whole name, case included, and gives 0 for an event that was not sent.
    int Count(const std::string& name) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Entry& e) { return e.name == name; }));
    }
    // Names come in sending order with repeats kept, so a test can compare the full sequence.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : events)
            names.push_back(e.name);
        return names;
    }
    void Clear() { events.clear(); }

    std::vector<Entry> events;
};

} // namespace engine
