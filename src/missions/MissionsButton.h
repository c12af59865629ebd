/*
 * Fires the Pulse trigger on an animator when mission rewards are available and the Idle trigger
 * when not, both on enable and at the first frame, and leaves the animator alone while the answer
 * is unknown.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class Animator;
}
class QuorMissionController;

// The menu's missions button: pulses while a claim waits.
class MissionsButton : public engine::ComponentOf<MissionsButton> {
public:
    static constexpr const char* ANIM_KEY_MISSION_BUTTON_IDLE = "Idle";
    static constexpr const char* ANIM_KEY_MISSION_BUTTON_PULSE = "Pulse";

    engine::Handle<QuorMissionController> missionController;
    engine::Handle<engine::Animator> anim;
    void DescribeFields(engine::Fields& f) override;

    void OnEnable() override;
    void Start() override;

private:
    void ShowRewardState();
};
