#include "missions/MissionRewardAvailableIndicator.h"

#include "missions/QuorMissionController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

void MissionRewardAvailableIndicator::DescribeFields(engine::Fields& f)
{
    f("missionController", missionController);
    f("indicator", indicator);
}

void MissionRewardAvailableIndicator::OnEnable() { ShowRewardState(); }

// Again at the first frame: at a scene's load the mission controller may come after this mark.
void MissionRewardAvailableIndicator::Start() { ShowRewardState(); }

void MissionRewardAvailableIndicator::ShowRewardState()
{
    engine::GameObject* mark = indicator.get();
    const std::optional<bool> available = QuorMissionController::RewardsAvailableFor(missionController, *this);
    if (mark && available)
        mark->SetActive(*available);
}
