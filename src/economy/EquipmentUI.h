#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/render/SpriteRef.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

// The tabbed gear screen: one tab at a time (skins, accessories, effects, mods), its button lit.
// Opening a tab slides its list in from the side.
class EquipmentUI : public engine::ComponentOf<EquipmentUI> {
public:
    static constexpr float NUDGE_OFFSET = 500.0f;
    static constexpr float NUDGE_DURATION = 0.3f;

    std::vector<engine::Handle<engine::GameObject>> tabs;
    std::vector<engine::Handle<engine::Button>> tabButtons;
    engine::SpriteRef itemTabButtonSpriteActive, itemTabButtonSpriteInactive;
    std::vector<engine::Handle<engine::Image>> tabButtonImages;
    int currentTabId = 0;

    EquipmentUI() = default;
    EquipmentUI(const EquipmentUI& o)
        : ComponentOf(o), tabs(o.tabs), tabButtons(o.tabButtons),
          itemTabButtonSpriteActive(o.itemTabButtonSpriteActive),
          itemTabButtonSpriteInactive(o.itemTabButtonSpriteInactive)
    {}

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void OnEnable() override;

    void OnItemTabButtonClicked(int tabId);

private:
    void NudgeTab(int tabId);

    std::vector<engine::Event<>::Subscription> tabSubscriptions_;
    bool started_ = false;
};
