/*
 * Opens a free chest in one go: the page's click leads to the draw, the booking, a save and then
 * the animation and reveal. The drawing, moving and revealing steps come from ChestScreen; this
 * class adds the choice of page, the order of the steps and the mission event. currentChestPage
 * remembers the page so that a reroll can run the same sequence again. OnAllChestItemsClaimed ends
 * the opening and switches the panel off.
 */
#include "economy/ChestRewardPanel.h"

#include "economy/ChestManager.h"
#include "economy/ChestPage.h"
#include "economy/OpenChestHandler.h"
#include "economy/ScreenParts.h"
#include "missions/framework/MissionController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "save/SaveController.h"

#include <stdexcept>

using namespace engine;

void ChestRewardPanel::DescribeFields(Fields& f)
{
    ChestScreen::DescribeFields(f);
    f("goldChestPage", goldChestPage);
    f("silverChestPage", silverChestPage);
    f("bronzeChestPage", bronzeChestPage);
}

void ChestRewardPanel::Awake()
{
    SetShown(chestOpenPanel, false);
    SetShown(chestContentsPanel, false);
    SetShown(rerollButtonContainer, false);
}

ChestPage* ChestRewardPanel::PageOfType(ChestType type) const
{
    switch (type) {
    case ChestType::BRONZE: return bronzeChestPage.get();
    case ChestType::SILVER: return silverChestPage.get();
    case ChestType::GOLD: return goldChestPage.get();
    }
    // Only a value outside the enum gets here; a known type whose page is not set gives null
    // instead, and the callers then do nothing.
    throw std::out_of_range("type");
}

void ChestRewardPanel::DisplayRewardChestPageOfType(ChestType type)
{
    if (ChestPage* page = PageOfType(type))
        page->gameObject().SetActive(true);
}

void ChestRewardPanel::HideRewardChestPageOfType(ChestType type)
{
    if (ChestPage* page = PageOfType(type))
        page->gameObject().SetActive(false);
}

void ChestRewardPanel::OnBuyChestButtonClicked(ChestPage& chestPage)
{
    // ChestOfType below would throw for an unknown type, so it is turned away before any state
    // changes.
    if (!ChestManager::IsKnownChestType(static_cast<int>(chestPage.type))) {
        Log::Error("[ChestRewardPanel] Unknown chest type " + std::to_string(static_cast<int>(chestPage.type)));
        return;
    }
    if (chestPurchaseSFX)
        AudioSource::PlayClipAtPoint(chestPurchaseSFX, transform().position());
    currentChestPage = &chestPage;
    GameObject* container = chestPage.chestContainer.get();
    const auto& children = container ? container->transform().children() : std::vector<Transform*>{};
    // Read before MoveChestToOpeningSpot, which takes the chest out of this container.
    chestObjectJustPurchased = children.empty() ? nullptr : &children.front()->gameObject();

    DrawAndBook(ChestManager::ChestOfType(chestPage.type));
    // Saved before any animation, so closing the program during the reveal does not lose the drawn
    // items.
    SaveController::SaveLocal();

    ClearContentsGrid();
    SetShown(chestOpenPanel, true);
    if (GameObject* chestObject = chestObjectJustPurchased.get())
        MoveChestToOpeningSpot(*chestObject);
    FireChestTrigger("Jump");
    FireChestTrigger("Open");
    HideRewardChestPageOfType(chestPage.type);

    StartReveal();
    if (chestOpenSFX)
        AudioSource::PlayClipAtPoint(chestOpenSFX, transform().position());
    Tallowby::Missions::MissionController::DispatchMissionEvent(
        Tallowby::Missions::MissionEvent_GearChestOpened(chestPage.type, Tallowby::Missions::ChestSource::REWARD));
}

void ChestRewardPanel::ReRollChest()
{
    // Repeats the whole opening for the same page, with a new draw, booking, save and mission
    // event.
    if (ChestPage* page = currentChestPage.get())
        OnBuyChestButtonClicked(*page);
}

void ChestRewardPanel::OnAllChestItemsClaimed()
{
    Log::Info("[ChestRewardPanel] OnAllChestItemsClaimed()");
    SetShown(chestContentsPanel, false);
    numReRolls = 0;
    ClearContentsGrid();
    // Claiming can change the record after the save made at the draw, so it is written again.
    SaveController::SaveLocal();
    // An OnDisable set off by this returns early, because all items are claimed or openChest has
    // already been reset.
    gameObject().SetActive(false);
}
