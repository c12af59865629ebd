/*
 * Holds event times in the order they were recorded, so Oldest can simply take the first; Record
 * therefore needs times that never go backwards.
 */
#include "missions/framework/types/TimeWindow.h"

#include <algorithm>
#include <limits>

namespace Tallowby::Missions {

bool TimeWindow::FollowPause(const MissionEventBase& evt, double now)
{
    if (const auto* pause = MissionEventAs<MissionEvent_GamePaused>(evt)) {
        if (pause->Paused) {
            timePauseBegan = now;
        } else if (isPaused) {
            // Moves stamps forward by the length of the pause: a stamp of 10, paused at 12 and
            // resumed at 20, becomes 18 and is still 2 seconds old.
            for (double& stamp : stamps)
                stamp += now - timePauseBegan;
        }
        isPaused = pause->Paused;
    }
    return isPaused;
}

void TimeWindow::Prune(double now, float timeframe)
{
    const double oldestKept = now - timeframe;
    std::erase_if(stamps, [&](double stamp) { return stamp < oldestKept; });
}

void TimeWindow::Record(double now, int count)
{
    stamps.insert(stamps.end(), static_cast<std::size_t>(std::max(count, 0)), now);
}

void TimeWindow::Clear() { stamps.clear(); }

double TimeWindow::Oldest() const { return stamps.empty() ? std::numeric_limits<double>::quiet_NaN() : stamps.front(); }

} // namespace Tallowby::Missions
