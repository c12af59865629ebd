/*
 * Sets up one chest offer from its type and passes clicks on to the screen that opens it. Awake
 * looks the type up in the chest table, fills in the price and description, places a copy of the
 * chest in the container and only then wires the button. A click hands the page itself to the
 * reward panel or the shop, which does the drawing.
 */
#include "economy/ChestPage.h"

#include "economy/ChestManager.h"
#include "economy/ChestRewardPanel.h"
#include "economy/ChestShopManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizedText.h"

using namespace engine;

void ChestPage::DescribeFields(Fields& f)
{
    f("chestContainer", chestContainer);
    f("chestDescriptionText", chestDescriptionText);
    f("costText", costText);
    f("chestType", type);
    f("buyChestButton", buyChestButton);
    f("isFreeChest", isFreeChest);
}

void ChestPage::Awake()
{
    // Checked first because ChestOfType throws for an unknown type; such a page stays without a
    // price, a chest and a working button.
    if (!ChestManager::IsKnownChestType(static_cast<int>(type))) {
        Log::Error("[ChestPage] Unknown chest type " + std::to_string(static_cast<int>(type)) + " on " +
                   gameObject().name());
        return;
    }
    const Chest& chest = ChestManager::ChestOfType(type);
    cost = isFreeChest ? 0 : chest.cost;
    if (Text* label = costText.get())
        label->text = std::to_string(cost);
    if (LocalizedText* description = chestDescriptionText.get())
        description->SetKey("chest_contents_text_" + std::to_string(static_cast<int>(type)));
    chestTemplate = engine().resources().LoadTemplate(chest.templatePath);
    if (GameObject* container = chestContainer.get(); container && chestTemplate) {
        // ChestRewardPanel takes the container's first child as the chest to animate, so this copy
        // should stay in front of anything else put there.
        GameObject& chestObject = Instantiate(*chestTemplate, container->transform());
        chestObject.transform().SetLocalPosition({0, 0, 0});
        chestObject.transform().SetLocalScale({1, 1, 1});
        if (auto* rect = chestObject.GetComponent<RectTransform>())
            rect->anchoredPosition = {0, 0};
    }
    // The handler captures this page, so the subscription is kept as a member of it.
    if (Button* buy = buyChestButton.get())
        buySubscription_ = buy->onClick.Subscribe([this] { OnBuyChestButtonClicked(); });
}

void ChestPage::OnBuyChestButtonClicked()
{
    // The screen is searched for at the click, not in Awake; if none is found, the click does
    // nothing.
    if (isFreeChest) {
        if (auto* panel = engine().world().FindObjectOfType<ChestRewardPanel>())
            panel->OnBuyChestButtonClicked(*this);
    } else if (auto* shop = engine().world().FindObjectOfType<ChestShopManager>()) {
        shop->OnBuyChestButtonClicked(*this);
    }
}
