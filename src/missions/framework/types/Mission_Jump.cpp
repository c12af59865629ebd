/*
 * Adds one to the progress for a jump whose JumpCount has its flag switched on. The flags start
 * false, so a mission with none set counts nothing.
 */
#include "missions/framework/types/Mission_Jump.h"

#include "platform/Log.h"

namespace Tallowby::Missions {

int Mission_Jump::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const auto* jump = MissionEventAs<MissionEvent_PlayerJumped>(evt);
    if (jump == nullptr)
        return currentProgress;
    // The flags are independent: with single and double on, events with counts 1, 2 and 3 add two
    // in total.
    switch (jump->JumpCount) {
    case 1: return countSingleJumps ? currentProgress + 1 : currentProgress;
    case 2: return countDoubleJumps ? currentProgress + 1 : currentProgress;
    case 3: return countTripleJumps ? currentProgress + 1 : currentProgress;
    default:
        engine::Log::Error("[Mission_DoubleJump] Unexpected jump count: " + std::to_string(jump->JumpCount));
        return currentProgress;
    }
}

void Mission_Jump::ReadParameters(MissionAssetNode& node)
{
    node.Read("countSingleJumps", countSingleJumps);
    node.Read("countDoubleJumps", countDoubleJumps);
    node.Read("countTripleJumps", countTripleJumps);
}

} // namespace Tallowby::Missions
