#pragma once

#include "missions/framework/MissionEvents.h"

#include <vector>

namespace Tallowby::Missions {

// The real-time stamps a time-window mission keeps of its recent collections or kills, with the
// pause bookkeeping that keeps paused time from ageing them.
class TimeWindow {
public:
    // Follows a pause event; true while paused, when the window must stay as it is.
    bool FollowPause(const MissionEventBase& evt, double now);
    // Drops every stamp strictly older than the window.
    void Prune(double now, float timeframe);
    void Record(double now, int count);
    void Clear();

    int Count() const { return static_cast<int>(stamps.size()); }
    // Not-a-number while empty.
    double Oldest() const;

private:
    std::vector<double> stamps;
    bool isPaused = false;
    double timePauseBegan = 0.0;
};

} // namespace Tallowby::Missions
