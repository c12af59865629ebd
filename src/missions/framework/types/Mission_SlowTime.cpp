/*
 * Sums slow-motion durations and adds one to the progress when the sum reaches requiredDuration,
 * then starts again from zero.
 */
#include "missions/framework/types/Mission_SlowTime.h"

namespace Tallowby::Missions {

int Mission_SlowTime::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const auto* slowMo = MissionEventAs<MissionEvent_SlowMo>(evt);
    if (slowMo == nullptr)
        return currentProgress;
    accumulatedDuration += slowMo->Duration;
    if (requiredDuration > accumulatedDuration)
        return currentProgress;
    // One event adds at most one: with 5 required, a single stretch of 12 gives one step and
    // leaves nothing over.
    accumulatedDuration = 0.0f;
    return currentProgress + 1;
}

void Mission_SlowTime::ResetProgress()
{
    MissionBase::ResetProgress();
    accumulatedDuration = 0.0f;
}

void Mission_SlowTime::ReadParameters(MissionAssetNode& node)
{
    node.Read("requiredDuration", requiredDuration);
    if (!(requiredDuration > 0))
        node.Fail("requiredDuration", "must be greater than 0");
}

} // namespace Tallowby::Missions
