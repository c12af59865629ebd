#include "missions/MissionsButton.h"

#include "missions/QuorMissionController.h"
#include "platform/Fields.h"
#include "platform/anim/Animator.h"

void MissionsButton::DescribeFields(engine::Fields& f)
{
    f("missionController", missionController);
    f("anim", anim);
}

void MissionsButton::OnEnable() { ShowRewardState(); }

// Again at the first frame: at a scene's load the mission controller may come after this button.
void MissionsButton::Start() { ShowRewardState(); }

void MissionsButton::ShowRewardState()
{
    engine::Animator* animator = anim.get();
    const std::optional<bool> available = QuorMissionController::RewardsAvailableFor(missionController, *this);
    if (!animator || !available)
        return;
    animator->ResetTrigger(ANIM_KEY_MISSION_BUTTON_IDLE);
    animator->ResetTrigger(ANIM_KEY_MISSION_BUTTON_PULSE);
    animator->SetTrigger(*available ? ANIM_KEY_MISSION_BUTTON_PULSE : ANIM_KEY_MISSION_BUTTON_IDLE);
}
