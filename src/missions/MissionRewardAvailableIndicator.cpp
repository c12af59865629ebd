#include "missions/MissionRewardAvailableIndicator.h"

#include "missions/QuorMissionController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

void MissionRewardAvailableIndicator::DescribeFields(engine::Fields& f)
{
    f("missionController", missionController);
    f("indicator", indicator);
}

void MissionRewardAvailableIndicator::OnEnable()
{
    const QuorMissionController* controller = missionController.get();
    engine::GameObject* mark = indicator.get();
    if (!controller || !controller->MissionController() || !mark)
        return;
    mark->SetActive(controller->MissionController()->MissionRewardsAvailable());
}
