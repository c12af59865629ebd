#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class GameObject;
}
class QuorMissionController;

// A mark on a menu button, shown exactly while mission rewards wait to be claimed.
class MissionRewardAvailableIndicator : public engine::ComponentOf<MissionRewardAvailableIndicator> {
public:
    engine::Handle<QuorMissionController> missionController;
    engine::Handle<engine::GameObject> indicator;
    void DescribeFields(engine::Fields& f) override;

    void OnEnable() override;
    void Start() override;

private:
    void ShowRewardState();
};
