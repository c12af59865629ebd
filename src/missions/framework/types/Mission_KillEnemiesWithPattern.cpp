/*
 * Walks through killPattern one kill at a time, using the current progress as the index of the
 * step expected next. Progress equal to the pattern's length means that the whole pattern is done.
 */
#include "missions/framework/types/Mission_KillEnemiesWithPattern.h"

#include "platform/Log.h"

namespace Tallowby::Missions {

int Mission_KillEnemiesWithPattern::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    // Runs before the event is examined, so Requirement is brought in line with the pattern's
    // length whatever the event is.
    if (Requirement != static_cast<int>(killPattern.size())) {
        engine::Log::Error("[Mission_KillEnemiesWithPattern] Mission Requirement does not match the length of the "
                           "specified Kill Pattern. Please make sure these values are synchronized.");
        Requirement = static_cast<int>(killPattern.size());
    }
    const auto* kill = MissionEventAs<MissionEvent_EnemyDied>(evt);
    if (kill == nullptr || killPattern.empty())
        return currentProgress;
    // A restored progress past the pattern cannot index it; treat it like a broken sequence.
    if (currentProgress >= 0 && currentProgress < static_cast<int>(killPattern.size()) &&
        killPattern[static_cast<std::size_t>(currentProgress)].Matches(*kill))
        return currentProgress + 1;
    // With a pattern of MELEE then SHURIKEN and progress 1, another melee kill gives 1, while a
    // friendly-fire kill gives 0.
    return killPattern.front().Matches(*kill) ? 1 : 0;
}

void Mission_KillEnemiesWithPattern::ReadParameters(MissionAssetNode& node)
{
    killPattern.clear();
    for (MissionAssetNode& step : node.ObjectArray("killPattern"))
        killPattern.push_back(Mission_KillEnemies::KillConfiguration::Read(step));
    if (killPattern.empty())
        node.Fail("killPattern", "must list at least one kill");
}

} // namespace Tallowby::Missions
