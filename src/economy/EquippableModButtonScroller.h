#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ui/UiEventReceiver.h"

#include <memory>
#include <string>
#include <vector>

class EquippableModButton;
class SaveState;
struct EquippableModList;

namespace engine {
class AudioClip;
class GameObject;
class Text;
} // namespace engine

// The gear screen's mod browser: a button per mod in catalogue order and the info panel of the
// selected one, which buys it with coins or equips and unequips it within the capacity.
class EquippableModButtonScroller : public engine::ComponentOf<EquippableModButtonScroller>,
                                    public engine::UiEventReceiver {
public:
    std::string modButtonTemplate;
    engine::Handle<engine::GameObject> gridLayout;
    engine::Handle<engine::Text> modsTip;
    engine::Handle<engine::GameObject> modInfoPanel;
    engine::Handle<engine::Text> modNameText, modDescriptionText;
    engine::Handle<engine::GameObject> equipModButton, unequipModButton, noFreeModSlotsTip, buyModForCoinsButton;
    engine::Handle<engine::Text> buyModCoinCostText;
    std::shared_ptr<engine::AudioClip> purchaseModSfx, equipModSfx, unequipModSfx;
    std::vector<engine::Handle<EquippableModButton>> modButtons;
    engine::Handle<EquippableModButton> selectedMod;

    EquippableModButtonScroller() = default;
    EquippableModButtonScroller(const EquippableModButtonScroller& o);

    void DescribeFields(engine::Fields& f) override;
    void UiEvents(engine::UiEventTable& events) override;
    // Builds the buttons and follows the equipped mods.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnModButtonClicked(EquippableModButton& button, bool isLocked);
    void RefreshModInfoPanel();
    // The one handler behind the info panel's equip, unequip and buy buttons.
    void OnModInfoPanelButtonClicked();
    void RefreshModsTip();

private:
    void OnEquippedModsUpdated(const EquippableModList& equipped);
    void OnRecordLoaded(const SaveState& record);
    void PurchaseMod(EquippableModButton& button);

    engine::Event<const EquippableModList&>::Subscription equippedSubscription_;
    engine::Event<SaveState&>::Subscription loadedSubscription_;
};
