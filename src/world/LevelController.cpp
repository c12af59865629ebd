/*
 * Takes a level from setup to completion. Init has to come first: it notes whether a goal was
 * authored, creates the card and the number label, and sets isInited, without which Update does
 * nothing. Update then checks the goal's handle each frame and, once it is empty, raises
 * LevelCompleted through LevelComplete. DismissCanvas stands apart from that path and only takes
 * the card down.
 */
#include "world/LevelController.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "services/LocalizedText.h"

void LevelController::DescribeFields(engine::Fields& f)
{
    f("finishTarget", finishTarget);
    f("instructionCard", instructionCard);
}

std::string LevelController::Where() const
{
    const engine::Scene* scene = gameObject().scene();
    return (scene ? scene->name() : std::string("no scene")) + ", object '" + gameObject().name() + "'";
}

void LevelController::Init(int levelNum)
{
    if (isInited) {
        engine::Log::Warning("Level controler has already been initialised");
        return;
    }
    engine::Log::Info("[LevelController] Init(" + std::to_string(levelNum) + ")");
    // Noted now because an empty handle later means the goal was taken. Without this flag, a level
    // authored without a goal would count as complete on its first Update.
    hasGoal_ = static_cast<bool>(finishTarget);
    if (!hasGoal_)
        engine::Log::Error("[LevelController] " + Where() +
                           ": the level has no goal (finishTarget); it cannot be completed");
    if (!instructionCard.empty()) {
        if (engine::GameObject* card = engine::Instantiate(instructionCard, std::nullopt, std::nullopt, &transform())) {
            levelCanvas = *card;
            if (auto* text = card->GetComponentInChildren<LocalizedText>(true))
                text->SetKey("level_" + std::to_string(levelNum) + "_description_text");
            else
                engine::Log::Error("[LevelController] " + Where() + ": the card '" + instructionCard +
                                   "' has no LocalizedText");
            // Set even when the card has no text to fill, since the card is up and still has to be
            // dismissed.
            isShowingInstructions_ = true;
        }
    }
    if (engine::GameObject* label = engine::Instantiate(LEVEL_NUMBER_TEMPLATE)) {
        label->transform().SetParent(&transform(), true);
        if (auto* text = label->GetComponentInChildren<engine::Text>(true))
            text->text = std::to_string(levelNum);
    }
    isInited = true;
}

void LevelController::DismissCanvas()
{
    // A repeated call, or one on a level without a card, ends here.
    engine::GameObject* card = levelCanvas.get();
    if (!card)
        return;
    isShowingInstructions_ = false;
    engine::Destroy(*card);
    levelCanvas = nullptr;
}

void LevelController::LevelComplete()
{
    engine::Log::Info("[LevelController] LevelComplete()");
    LevelCompleted.Invoke();
}

void LevelController::Update()
{
    // A level authored without a goal never completes: its run still ends at the spikes.
    if (!isInited || levelFinished || !hasGoal_ || finishTarget)
        return;
    // Set first, so the guard above stops later frames from raising the event again.
    levelFinished = true;
    LevelComplete();
}
