#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "shared/ChestType.h"

class LocalizedText;

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// One chest on offer: the chest itself, what it holds, its price (none when it is a reward) and
// the button that buys or opens it.
class ChestPage : public engine::ComponentOf<ChestPage> {
public:
    engine::Handle<engine::GameObject> chestContainer;
    const engine::GameObject* chestTemplate = nullptr;
    engine::Handle<LocalizedText> chestDescriptionText;
    engine::Handle<engine::Text> costText; // optional
    ChestType type = ChestType::BRONZE;
    int cost = 0;
    engine::Handle<engine::Button> buyChestButton;
    bool isFreeChest = false;

    ChestPage() = default;
    ChestPage(const ChestPage& o)
        : ComponentOf(o), chestContainer(o.chestContainer), chestDescriptionText(o.chestDescriptionText),
          costText(o.costText), type(o.type), buyChestButton(o.buyChestButton), isFreeChest(o.isFreeChest)
    {}

    void DescribeFields(engine::Fields& f) override;
    // Shows the price and contents, puts the chest in its container and wires the button.
    void Awake() override;

    // A free page opens on the reward panel, any other is bought in the chest shop.
    void OnBuyChestButtonClicked();

private:
    engine::Event<>::Subscription buySubscription_;
};
