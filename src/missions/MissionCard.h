#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
namespace Tallowby::Missions {
class MissionBase;
}
class QuorMissionController;

// One mission on the mission screen or the pause screen: its icon, objective, progress or tick,
// and on the mission screen a tap that leads where the mission is played and a skip for coins.
class MissionCard : public engine::ComponentOf<MissionCard> {
public:
    static constexpr const char* MISSION_OBJECTIVE_KEY = "mission_{0}";
    static constexpr const char* PROGRESS_COMPLETE_KEY = "mission_complete";
    static constexpr const char* PROGRESS_FORMAT = "{0} / {1}";

    // ---- authored ------------------------------------------------------------------------------
    engine::Color PROGRESS_COLOR_INPROGRESS{1.0f, 0.7f, 0.7f, 1.0f};
    engine::Color PROGRESS_COLOR_COMPLETED{0.5f, 1.0f, 0.5f, 1.0f};
    engine::Color CARDBACK_COLOR_INPROGRESS{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color CARDBACK_COLOR_COMPLETED{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::Image> cardBack;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> objectiveText;
    engine::Handle<engine::Text> objectiveTextPlain;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::GameObject> completedTick;
    engine::Handle<engine::Button> clickPanel;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::Text> skipCostText;
    engine::Handle<engine::GameObject> confirmSkipPanel;
    engine::Handle<engine::Text> confirmSkipCostText;
    engine::Handle<engine::Button> confirmSkipButton;
    engine::Handle<engine::Button> cancelSkipButton;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    Tallowby::Missions::MissionBase* mission = nullptr;
    QuorMissionController* controller = nullptr;
    bool interactable = false;

    void Initialize(Tallowby::Missions::MissionBase& missionInstance, QuorMissionController& missionController,
                    bool cardIsInteractable);
    void UpdateCard();

    void Awake() override;
    void OnEnable() override;

    void OnMissionCardClicked();
    void OnSkipButtonClicked();
    void OnConfirmSkipMission();
    void OnCancelSkipMission();

    // The objective as the card shows it: the localized text with the requirement filled in.
    std::string ObjectiveText() const;
    int SkipCost() const;
    bool CanSkip() const;

private:
    void ShowComplete();
    void ShowInProgress();

    engine::Event<>::Subscription clickSubscription_;
    engine::Event<>::Subscription skipSubscription_;
    engine::Event<>::Subscription confirmSubscription_;
    engine::Event<>::Subscription cancelSubscription_;
};
