/*
 * Holds the steps shared by the screens that open chests: drawing and booking the items, moving
 * the chest to the opening spot, revealing the contents and putting the chest back. The derived
 * screen calls them in its own order, with DrawAndBook before StartReveal. An OpenChestHandler
 * runs the reveal and lives in openChest; it is released before it is dropped or replaced. Closing
 * the screen early claims what is left, while destroying it only releases the handler.
 */
#include "economy/ChestScreen.h"

#include "economy/ChestManager.h"
#include "economy/OpenChestHandler.h"
#include "economy/ScreenParts.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "save/DataManager.h"

#include <vector>

using namespace engine;

namespace {

constexpr float CHEST_JUMP_DURATION = 0.35f;

} // namespace

// Copies only the screen's wiring and sounds. The state of an opening, such as openChest and the
// chest being shown, stays behind, so a copy starts with none under way.
ChestScreen::ChestScreen(const ChestScreen& o)
    : Component(o), chestOpenPanel(o.chestOpenPanel), chestContentsPanel(o.chestContentsPanel),
      itemTemplate(o.itemTemplate), chestContentsContainer(o.chestContentsContainer),
      rerollButtonContainer(o.rerollButtonContainer), openChestContainer(o.openChestContainer),
      chestOpenSFX(o.chestOpenSFX), chestPurchaseSFX(o.chestPurchaseSFX)
{}

ChestScreen::~ChestScreen() = default;

void ChestScreen::DescribeFields(Fields& f)
{
    f("chestOpenPanel", chestOpenPanel);
    f("chestContentsPanel", chestContentsPanel);
    f("itemTemplate", itemTemplate);
    f("chestContentsContainer", chestContentsContainer);
    f("rerollButtonContainer", rerollButtonContainer);
    f("openChestContainer", openChestContainer);
    f("chestOpenSFX", chestOpenSFX);
    f("chestPurchaseSFX", chestPurchaseSFX);
}

void ChestScreen::OnDisable()
{
    // The items were booked at the draw, so a screen closed mid-reveal (the reward panel's close
    // button) keeps them; what is left to tap is claimed for the player, so that the next time
    // the screen opens it is not stuck on a half-shown chest. A screen being destroyed leaves the
    // owed refunds to the next load, which pays them.
    if (gameObject().isDestroying() || !openChest || openChest->Released() || openChest->AllClaimed())
        return;
    openChest->ClaimEverythingLeft();
    openChest->Release();
    // Dropped before OnAllChestItemsClaimed, which may switch the object off; a nested OnDisable
    // then finds no handler and returns.
    openChest.reset();
    ReturnChestHome();
    engine::Log::Info("[ChestScreen] Closed mid-opening; the chest's items are claimed");
    SetShown(chestOpenPanel, false);
    SetShown(rerollButtonContainer, false);
    OnAllChestItemsClaimed();
}

void ChestScreen::OnDestroy()
{
    // Nothing is claimed here: the items are already booked, and the handler only has to let go of
    // this screen.
    if (openChest)
        openChest->Release();
    openChest.reset();
}

void ChestScreen::DrawAndBook(const Chest& chest)
{
    // Draw and booking form one step, so no caller can show items that the record does not hold.
    // Saving is left to the caller.
    chestJustPurchased = ChestManager::GetChestContentsByChestType(chest, true);
    ChestManager::BookChestContents(DataManager::instance().saveState, chestJustPurchased);
}

void ChestScreen::ClearContentsGrid()
{
    if (GameObject* grid = chestContentsContainer.get()) {
        // A copy of the list, so that destroying tiles cannot disturb the loop.
        const std::vector<Transform*> tiles = grid->transform().children();
        for (Transform* tile : tiles)
            Destroy(tile->gameObject());
    }
}

void ChestScreen::MoveChestToOpeningSpot(GameObject& chestObject)
{
    GameObject* spot = openChestContainer.get();
    // Noted even when there is no opening spot, since ReturnChestHome relies on it.
    chestPreviousParent = chestObject.parent();
    if (!spot)
        return;
    auto* rect = chestObject.GetComponent<RectTransform>();
    const auto* spotRect = spot->GetComponent<RectTransform>();
    chestObject.transform().SetParent(&spot->transform(), true);
    if (!rect || !spotRect)
        return;
    // Where the chest stood, seen from the opening spot; it then jumps to the spot's middle.
    const float scale = spotRect->scale() > 0 ? spotRect->scale() : 1.0f;
    // With both anchors in the middle of the spot, an anchored position of (0, 0) is exactly its
    // centre, where the jump ends.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // The distance between the centres is divided by the scale to get the spot's own units:
    // centres at x 900 and 600 with a scale of 2 give 150.
    rect->anchoredPosition = {(rect->rect().center().x - spotRect->rect().center().x) / scale,
                              (rect->rect().center().y - spotRect->rect().center().y) / scale};
    // The tween holds a handle instead of a pointer, so a chest destroyed in mid-jump is skipped.
    const Handle<RectTransform> moving = rect;
    const Vector2 from = rect->anchoredPosition;
    // Shared by the getter and the setter below, which outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    // Runs t from 0 to 1 and shrinks the offset with it: starting at x 150, the chest is at 112.5
    // when t is 0.25 and at 0 when t is 1.
    Tweens::Float(
        *rect, [progress] { return *progress; },
        [moving, from, progress](const float& t) {
            *progress = t;
            if (RectTransform* r = moving.get())
                r->anchoredPosition = {from.x * (1 - t), from.y * (1 - t)};
        },
        1.0f, CHEST_JUMP_DURATION);
}

void ChestScreen::FireChestTrigger(const std::string& trigger)
{
    if (GameObject* chestObject = chestObjectJustPurchased.get())
        if (auto* animator = chestObject->GetComponentInChildren<Animator>(true))
            animator->SetTrigger(trigger);
}

void ChestScreen::ReturnChestHome()
{
    GameObject* chestObject = chestObjectJustPurchased.get();
    if (!chestObject)
        return;
    if (GameObject* home = chestPreviousParent.get(); home && chestObject->parent() != home)
        chestObject->transform().SetParent(&home->transform(), true);
    // Tweens are stopped before the position is reset, or a jump still running would move the
    // chest away again. The jump is registered on the RectTransform, so that one is stopped as
    // well.
    Tweens::Kill(*chestObject);
    if (auto* rect = chestObject->GetComponent<RectTransform>()) {
        Tweens::Kill(*rect);
        rect->anchoredPosition = {0, 0};
    }
    // Plays the idle state directly instead of setting a trigger, whatever state the opening left
    // the animator in.
    if (auto* animator = chestObject->GetComponentInChildren<Animator>(true))
        animator->Play("Chest_Idle");
}

void ChestScreen::StartReveal()
{
    // A reroll can arrive with the previous handler still in place; it is released before the new
    // one takes over.
    if (openChest)
        openChest->Release();
    openChest = std::make_shared<OpenChestHandler>(*this);
    // Connected before the coroutine starts; the handler then receives the task of its own reveal.
    openChest->Connect();
    openChest->SetRevealTask(StartCoroutine(openChest->OnChestOpenAnimationStarted()));
}
