#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "shared/ChestType.h"

namespace engine {
class GameObject;
}

// A button of the level page: its number, its lock or tick, and the reward still waiting there
// (coins, or the chest of its tier).
class LevelSelectButton : public engine::ComponentOf<LevelSelectButton> {
public:
    engine::Handle<engine::GameObject> coinRewardImage;
    engine::Handle<engine::GameObject> goldChestRewardImage;
    engine::Handle<engine::GameObject> silverChestRewardImage;
    engine::Handle<engine::GameObject> bronzeChestRewardImage;
    void DescribeFields(engine::Fields& f) override;

    // Shows the marker of that tier alone; any other value hides all three.
    void SetChestImageActive(ChestType type);
};
