/*
 * Draws one mission and turns taps into a skip or a move to the place where it is played.
 * Initialize ties the card to a mission and a controller, then UpdateCard redraws it whole;
 * OnEnable redraws it whenever the card reappears. A skip takes two steps: the skip button checks
 * the balance and opens the confirm panel, and confirming checks again, pays, skips and saves.
 * Mission and controller are held as plain pointers, so both must live as long as the card uses
 * them.
 */
#include "missions/MissionCard.h"

#include "missions/QuorMissionController.h"
#include "missions/framework/MissionBase.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionPool.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/TextFormat.h"

using namespace engine;
using namespace Tallowby::Missions;
using Action = OtherSettings::OnMissionCardClickedAction;

namespace {

// Languages whose glyphs the rich-text label's font lacks.
bool UsesPlainLabel(const std::string& language)
{
    // The match is exact, so "ko" gets the plain label while a longer code such as "ko-KR" would
    // get the rich one.
    return language == "zh-CN" || language == "zh-TW" || language == "ko";
}

void SetShown(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Switches the component's whole game object, so a hidden button takes no taps either.
template <typename T> void SetShown(const Handle<T>& component, bool shown)
{
    if (T* c = component.get())
        c->gameObject().SetActive(shown);
}

void PlayInsufficientFunds()
{
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayInsufficientFundsSFX();
}

void PlayButtonClick()
{
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayButtonClick();
}

} // namespace

void MissionCard::DescribeFields(Fields& f)
{
    f("PROGRESS_COLOR_INPROGRESS", PROGRESS_COLOR_INPROGRESS);
    f("PROGRESS_COLOR_COMPLETED", PROGRESS_COLOR_COMPLETED);
    f("CARDBACK_COLOR_INPROGRESS", CARDBACK_COLOR_INPROGRESS);
    f("CARDBACK_COLOR_COMPLETED", CARDBACK_COLOR_COMPLETED);
    f("cardBack", cardBack);
    f("iconImage", iconImage);
    f("objectiveText", objectiveText);
    f("objectiveTextPlain", objectiveTextPlain);
    f("progressText", progressText);
    f("completedTick", completedTick);
    f("clickPanel", clickPanel);
    f("skipButton", skipButton);
    f("skipCostText", skipCostText);
    f("confirmSkipPanel", confirmSkipPanel);
    f("confirmSkipCostText", confirmSkipCostText);
    f("confirmSkipButton", confirmSkipButton);
    f("cancelSkipButton", cancelSkipButton);
}

void MissionCard::Awake()
{
    auto route = [](const Handle<Button>& button, std::function<void()> handler) {
        Button* b = button.get();
        // An unassigned button gives an empty subscription, so a card laid out without skip
        // controls still wakes up.
        return b ? b->onClick.Subscribe(std::move(handler)) : Event<>::Subscription();
    };
    // The handlers capture this, so their subscriptions are kept as members and are destroyed
    // along with the card.
    clickSubscription_ = route(clickPanel, [this] { OnMissionCardClicked(); });
    skipSubscription_ = route(skipButton, [this] { OnSkipButtonClicked(); });
    confirmSubscription_ = route(confirmSkipButton, [this] { OnConfirmSkipMission(); });
    cancelSubscription_ = route(cancelSkipButton, [this] { OnCancelSkipMission(); });
}

void MissionCard::OnEnable()
{
    // The card can be enabled before Initialize has given it a mission; Initialize then does the
    // first draw itself.
    if (mission)
        UpdateCard();
}

void MissionCard::Initialize(MissionBase& missionInstance, QuorMissionController& missionController,
                             bool cardIsInteractable)
{
    mission = &missionInstance;
    controller = &missionController;
    interactable = cardIsInteractable;
    if (Image* icon = iconImage.get())
        icon->sprite = SpriteRef(mission->Icon());
    UpdateCard();
}

std::string MissionCard::ObjectiveText() const
{
    if (!mission)
        return {};
    // An id of 12 gives the key "mission_12". The text found under it is itself a format, into
    // which the requirement is filled below.
    const std::string key = FormatText(MISSION_OBJECTIVE_KEY, {mission->UniqueID});
    const std::string text = LocalizationManager::instance().GetLocalizedValue(key);
    Log::Info("[MissionCard] " + key + ": " + text);
    return FormatText(text, mission->Requirement);
}

int MissionCard::SkipCost() const
{
    const MissionPool* pool = mission ? mission->MissionPool() : nullptr;
    // Zero also stands for no mission or no pool. CanSkip() is false in both cases, so that zero
    // never turns into a free skip.
    return pool ? pool->CostToSkipOneMission : 0;
}

bool MissionCard::CanSkip() const
{
    const MissionPool* pool = mission ? mission->MissionPool() : nullptr;
    return interactable && pool && pool->CanSkipMissions;
}

void MissionCard::UpdateCard()
{
    if (!mission)
        return;
    const std::string objective = ObjectiveText();
    const bool plain = UsesPlainLabel(DataManager::instance().saveState.Language());
    // Both labels get the text and only one is shown, so a change of language needs no more than
    // another UpdateCard.
    for (Text* label : {objectiveText.get(), objectiveTextPlain.get()})
        if (label)
            label->text = objective;
    SetShown(objectiveText, !plain);
    SetShown(objectiveTextPlain, plain);
    if (mission->IsComplete())
        ShowComplete();
    else
        ShowInProgress();
    // Every redraw closes the confirm panel, so a question left open does not stay over a mission
    // that has since completed or been replaced.
    SetShown(confirmSkipPanel.get(), false);
}

void MissionCard::ShowComplete()
{
    if (Image* back = cardBack.get())
        back->color = CARDBACK_COLOR_COMPLETED;
    if (Text* progress = progressText.get()) {
        progress->text = LocalizationManager::instance().GetLocalizedValue(PROGRESS_COMPLETE_KEY);
        progress->color = PROGRESS_COLOR_COMPLETED;
    }
    SetShown(completedTick.get(), true);
    // A completed mission can be neither opened nor skipped from its card, whatever interactable
    // says.
    SetShown(clickPanel, false);
    SetShown(skipButton, false);
}

void MissionCard::ShowInProgress()
{
    if (Image* back = cardBack.get())
        back->color = CARDBACK_COLOR_INPROGRESS;
    if (Text* progress = progressText.get()) {
        // Progress 3 with a requirement of 10 reads "3 / 10".
        progress->text =
            FormatText(PROGRESS_FORMAT, {std::to_string(mission->Progress()), std::to_string(mission->Requirement)});
        progress->color = PROGRESS_COLOR_INPROGRESS;
    }
    SetShown(completedTick.get(), false);
    SetShown(clickPanel, interactable);
    SetShown(skipButton, CanSkip());
    const std::string cost = std::to_string(SkipCost());
    for (Text* label : {skipCostText.get(), confirmSkipCostText.get()})
        if (label)
            label->text = cost;
}

void MissionCard::OnSkipButtonClicked()
{
    // CanSkip() is false without a mission, so it has to be tested before the mission is
    // dereferenced.
    if (!CanSkip() || mission->IsComplete())
        return;
    // An exact balance is enough: 100 coins cover a cost of 100.
    if (DataManager::instance().saveState.CurrencyBalance() >= SkipCost())
        SetShown(confirmSkipPanel.get(), true);
    else
        PlayInsufficientFunds();
}

void MissionCard::OnConfirmSkipMission()
{
    // A second tap on a card that has already been skipped (or rebuilt) pays nothing.
    if (!CanSkip() || mission->IsComplete() || !controller || !controller->MissionController())
        return;
    SaveState& save = DataManager::instance().saveState;
    const int cost = SkipCost();
    // The balance is compared again because it may have changed while the confirm panel was open.
    if (save.CurrencyBalance() < cost) {
        PlayInsufficientFunds();
        return;
    }
    // With 250 coins and a cost of 100, 150 remain. The local save comes last, so that it follows
    // both the payment and the skip.
    save.SetCurrencyBalance(SaturatingSubtract(save.CurrencyBalance(), cost));
    controller->MissionController()->SkipMission(*mission);
    controller->UpdateMissionUI();
    SaveController::SaveLocal();
}

void MissionCard::OnCancelSkipMission() { SetShown(confirmSkipPanel.get(), false); }

void MissionCard::OnMissionCardClicked()
{
    if (!interactable || !mission || !controller)
        return;
    // The destination starts with the condition's level even when that condition is off; the cases
    // below replace or reject it where the level matters.
    const Action action = mission->OtherSettings.GetOnClickDestination(controller->GameView(), mission->Conditions);
    const auto& level = mission->Conditions.ChallengeLevel;
    MissionCardDestination destination{action, level.LevelSet, level.LevelNumber};
    switch (action) {
    case Action::UNDEFINED: Log::Info("[MissionCard] Clicked mission card with undefined destination."); return;
    case Action::ENDLESS:
    case Action::GEAR_SELECTION: break;
    case Action::LEVEL:
        if (!level.EnableCondition) {
            Log::Error("[MissionCard] Challenge Level Destination clicked, but Challenge Level condition was not set!");
            return;
        }
        break;
    case Action::LEVEL_SELECTION:
        if (!level.EnableCondition) {
            Log::Warning("[MissionCard] Challenge Level Selection Destination clicked, but Challenge Level condition "
                         "was not set! Was this intentional? Showing Classic level select.");
            destination.levelSet = LevelSetIdentifier::Classic;
            destination.levelNumber = 1;
        } else {
            SaveState& save = DataManager::instance().saveState;
            // A mission on level 5 keeps that number only if level 4 is complete; otherwise the
            // highest unlocked level of the same set, say 3, is passed on.
            if (!save.IsLevelComplete(level.LevelSet, level.LevelNumber - 1))
                destination.levelNumber = save.GetHighestLevelUnlockedForSet(level.LevelSet);
        }
        break;
    default: Log::Error("Unknown mission card on-click destination!"); return;
    }
    // Only the cases that break get here; the others have returned, with neither a click sound nor
    // a change of screen.
    PlayButtonClick();
    controller->OpenDestination(destination);
}
