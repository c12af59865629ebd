#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class GameObject;
}

// The settings button's badge: shown while the featured game's reward waits to be claimed there.
class SettingsButton : public engine::ComponentOf<SettingsButton> {
public:
    engine::Handle<engine::GameObject> rewardImage;
    void DescribeFields(engine::Fields& f) override;
    void OnEnable() override;
};
