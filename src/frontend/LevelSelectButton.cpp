/*
 * Binds the four reward markers by name and switches the three chest markers together; the coin
 * marker is left to the code that dresses the button.
 */
#include "frontend/LevelSelectButton.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

void LevelSelectButton::DescribeFields(engine::Fields& f)
{
    f("coinRewardImage", coinRewardImage);
    f("goldChestRewardImage", goldChestRewardImage);
    f("silverChestRewardImage", silverChestRewardImage);
    f("bronzeChestRewardImage", bronzeChestRewardImage);
}

void LevelSelectButton::SetChestImageActive(ChestType type)
{
    const auto show = [](const engine::Handle<engine::GameObject>& image, bool shown) {
        // A marker that is not wired is skipped.
        if (engine::GameObject* o = image.get())
            o->SetActive(shown);
    };
    // One call shows the right tier and clears the one shown before.
    show(goldChestRewardImage, type == ChestType::GOLD);
    show(silverChestRewardImage, type == ChestType::SILVER);
    show(bronzeChestRewardImage, type == ChestType::BRONZE);
}
