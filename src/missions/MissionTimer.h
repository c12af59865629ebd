#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace Tallowby::Missions {
class MissionBase;
class MissionGameView;
} // namespace Tallowby::Missions
class PlayerController;
class GameController;

// The bar shown during a run for the first timed mission that applies to it: how much of its
// time window is left.
class MissionTimer : public engine::ComponentOf<MissionTimer> {
public:
    static constexpr float BAR_WIDTH_MIN = 50.0f;
    static constexpr float BAR_WIDTH_MAX = 350.0f;
    static constexpr engine::Color ICON_COLOR_BASE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color ICON_COLOR_GREY{0.5f, 0.5f, 0.5f, 1.0f};

    enum class TimedMissionType : int {
        UNDEFINED = 0,
        TIME_SINCE_FIRST_JUMP = 1,
        KILL_ENEMIES_WITHIN_TIMEFRAME = 2,
        COLLECT_COINS_WITHIN_TIMEFRAME = 3
    };

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<engine::GameObject> timerUI;
    engine::Handle<engine::Image> timerIcon;
    engine::Handle<engine::RectTransform> timerBar;
    engine::Handle<engine::Text> timerCounter;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    Tallowby::Missions::MissionBase* mission = nullptr;
    TimedMissionType missionType = TimedMissionType::UNDEFINED;
    engine::Handle<PlayerController> player;

    // Tracks the first incomplete timed mission whose generic conditions hold for the run.
    void StartSession(const std::vector<Tallowby::Missions::MissionBase*>& currentMissions,
                      PlayerController* playerToTrack, const Tallowby::Missions::MissionGameView& game);
    void EndSession();
    void Update() override;

    // The bar's width for a fill value, clamped to 0..1.
    static float BarWidth(float fill);
    // The kind of timer a mission shows, UNDEFINED for one that is not timed.
    static TimedMissionType TimedTypeOf(const Tallowby::Missions::MissionBase& mission);

private:
    void Show(float fill, bool counterShown, int count);
};
