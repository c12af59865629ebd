/*
 * Switches a tabbed screen by index: tab, button and button image with the same index belong
 * together, so the authored lists must share one order. Start subscribes the buttons and opens tab
 * 0. A click goes through OnItemTabButtonClicked, which sets the visible tab and the sprites and
 * then slides the list in with NudgeTab.
 */
#include "economy/EquipmentUI.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>

using namespace engine;

void EquipmentUI::DescribeFields(Fields& f)
{
    f("tabs", tabs);
    f("tabButtons", tabButtons);
    f("itemTabButtonSpriteActive", itemTabButtonSpriteActive);
    f("itemTabButtonSpriteInactive", itemTabButtonSpriteInactive);
}

void EquipmentUI::Start()
{
    tabButtonImages.clear();
    tabSubscriptions_.clear();
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        Button* button = tabButtons[i].get();
        // A missing button still adds an empty handle, so the image indexes stay in step with the
        // tabs.
        tabButtonImages.emplace_back(button ? button->GetComponent<Image>() : nullptr);
        if (button)
            tabSubscriptions_.push_back(
                button->onClick.Subscribe([this, i] { OnItemTabButtonClicked(static_cast<int>(i)); }));
    }
    started_ = true;
    OnItemTabButtonClicked(0);
}

void EquipmentUI::OnEnable()
{
    // An OnEnable that comes before Start does nothing, since Start opens the first tab and slides
    // it itself. Later ones replay the slide for the tab last chosen.
    if (started_)
        NudgeTab(currentTabId);
}

void EquipmentUI::OnItemTabButtonClicked(int tabId)
{
    Log::Info("Clicked tab " + std::to_string(tabId));
    currentTabId = tabId;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tabId;
        if (GameObject* tab = tabs[i].get())
            tab->SetActive(chosen);
        // There may be fewer buttons than tabs, so the image list needs its own bound.
        if (i < tabButtonImages.size())
            if (Image* image = tabButtonImages[i].get())
                image->sprite = chosen ? itemTabButtonSpriteActive : itemTabButtonSpriteInactive;
    }
    NudgeTab(tabId);
}

void EquipmentUI::NudgeTab(int tabId)
{
    // Start passes 0 even when there are no tabs, so the index is checked before it is used.
    if (tabId < 0 || tabId >= static_cast<int>(tabs.size()))
        return;
    GameObject* tab = tabs[static_cast<std::size_t>(tabId)].get();
    ScrollRect* scroll = tab ? tab->GetComponentInChildren<ScrollRect>(true) : nullptr;
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content)
        return;
    // The list starts beside its place and slides in; a list that scrolls only up and down
    // would not bring itself back across.
    content->anchoredPosition = {NUDGE_OFFSET, 0};
    // The callbacks hold a handle and not the pointer, because the tween can still be running when
    // the content is destroyed.
    const Handle<RectTransform> sliding = content;
    // A second click within the 0.3 seconds would otherwise leave two tweens writing the same x.
    Tweens::Kill(*content);
    Tweens::Float(
        *content, [sliding] { return sliding ? sliding->anchoredPosition.x : 0.0f; },
        [sliding](const float& x) {
            if (RectTransform* c = sliding.get())
                c->anchoredPosition.x = x;
        },
        0.0f, NUDGE_DURATION)
        .SetUpdate(true);
}
