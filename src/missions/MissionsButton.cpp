#include "missions/MissionsButton.h"

#include "missions/QuorMissionController.h"
#include "platform/Fields.h"
#include "platform/anim/Animator.h"

void MissionsButton::DescribeFields(engine::Fields& f)
{
    f("missionController", missionController);
    f("anim", anim);
}

void MissionsButton::OnEnable()
{
    const QuorMissionController* controller = missionController.get();
    engine::Animator* animator = anim.get();
    if (!controller || !controller->MissionController() || !animator)
        return;
    const bool available = controller->MissionController()->MissionRewardsAvailable();
    animator->ResetTrigger(ANIM_KEY_MISSION_BUTTON_IDLE);
    animator->ResetTrigger(ANIM_KEY_MISSION_BUTTON_PULSE);
    animator->SetTrigger(available ? ANIM_KEY_MISSION_BUTTON_PULSE : ANIM_KEY_MISSION_BUTTON_IDLE);
}
