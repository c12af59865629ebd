/*
 * Picks one timed mission at the start of a run and, while time runs, draws what is left of its
 * window as a bar width, an event count and an icon tint. StartSession stores the mission, its
 * kind and the player; Update reads them with the engine's clock and hands the result to Show;
 * EndSession clears them and hides the UI. The mission is a plain pointer that is not owned here,
 * so it must stay alive as long as the session does.
 */
#include "missions/MissionTimer.h"

#include "missions/framework/MissionBase.h"
#include "missions/framework/MissionGameView.h"
#include "missions/framework/types/Mission_CollectCoinsWithinTimeframe.h"
#include "missions/framework/types/Mission_KillEnemiesWithinTimeframe.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/PlayerController.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace Tallowby::Missions;

void MissionTimer::DescribeFields(Fields& f)
{
    f("timerUI", timerUI);
    f("timerIcon", timerIcon);
    f("timerBar", timerBar);
    f("timerCounter", timerCounter);
}

// A fill of 0.5 gives 50 + 300 * 0.5 = 200. A fill below 0, as when the time has run out, still
// leaves the minimum of 50.
float MissionTimer::BarWidth(float fill)
{
    return BAR_WIDTH_MIN + (BAR_WIDTH_MAX - BAR_WIDTH_MIN) * std::clamp(fill, 0.0f, 1.0f);
}

// The first-jump condition is tested first, so a kill or coin mission that also has it enabled
// shows the jump countdown.
MissionTimer::TimedMissionType MissionTimer::TimedTypeOf(const MissionBase& m)
{
    if (m.Conditions.TimeSinceFirstJump.EnableCondition)
        return TimedMissionType::TIME_SINCE_FIRST_JUMP;
    if (m.TypeName() == "Mission_KillEnemiesWithinTimeframe")
        return TimedMissionType::KILL_ENEMIES_WITHIN_TIMEFRAME;
    if (m.TypeName() == "Mission_CollectCoinsWithinTimeframe")
        return TimedMissionType::COLLECT_COINS_WITHIN_TIMEFRAME;
    return TimedMissionType::UNDEFINED;
}

void MissionTimer::StartSession(const std::vector<MissionBase*>& currentMissions, PlayerController* playerToTrack,
                                const MissionGameView& game)
{
    // Clearing first means that a run without a fitting mission leaves no old one tracked.
    EndSession();
    player = playerToTrack;
    for (MissionBase* m : currentMissions) {
        if (m->IsComplete())
            continue;
        const TimedMissionType type = TimedTypeOf(*m);
        if (type == TimedMissionType::UNDEFINED || !m->Conditions.CheckGenericMissionConditions(game))
            continue;
        mission = m;
        missionType = type;
        if (Image* icon = timerIcon.get())
            icon->sprite = SpriteRef(m->Icon());
        return;
    }
}

void MissionTimer::EndSession()
{
    player = nullptr;
    mission = nullptr;
    missionType = TimedMissionType::UNDEFINED;
    if (GameObject* ui = timerUI.get())
        ui->SetActive(false);
}

void MissionTimer::Show(float fill, bool counterShown, int count)
{
    if (RectTransform* bar = timerBar.get())
        bar->sizeDelta.x = BarWidth(fill);
    if (Text* counter = timerCounter.get()) {
        counter->gameObject().SetActive(counterShown);
        counter->text = std::to_string(count);
    }
    // Without a counter the icon is lit only for a first-jump mission with time left.
    if (Image* icon = timerIcon.get())
        icon->color = counterShown || (missionType == TimedMissionType::TIME_SINCE_FIRST_JUMP && fill > 0)
                          ? ICON_COLOR_BASE
                          : ICON_COLOR_GREY;
}

void MissionTimer::Update()
{
    const bool tracking = mission && !mission->IsComplete();
    if (GameObject* ui = timerUI.get())
        ui->SetActive(tracking);
    const PlayerController* p = player.get();
    // At a time scale of zero the bar keeps its last drawn state; its visibility has already been
    // set above.
    if (!tracking || !p || engine().time().timeScale() == 0.0f)
        return;
    if (missionType == TimedMissionType::TIME_SINCE_FIRST_JUMP) {
        const float seconds = mission->Conditions.TimeSinceFirstJump.SecondsMax;
        // With SecondsMax 20 and 5 seconds since the jump, the fill is 0.75 and the bar 275 wide.
        const float fill = seconds > 0 ? 1.0f - p->RealTimeSinceFirstJump / seconds : 0.0f;
        Show(fill, false, 0);
        return;
    }
    int count = 0;
    double oldest = std::nan("");
    float timeframe = 0;
    if (const auto* coins = dynamic_cast<const Mission_CollectCoinsWithinTimeframe*>(mission)) {
        count = coins->NumberOfValidCollects();
        oldest = coins->OldestCollectTime();
        timeframe = coins->Timeframe;
    } else if (const auto* kills = dynamic_cast<const Mission_KillEnemiesWithinTimeframe*>(mission)) {
        count = kills->NumberOfValidKills();
        oldest = kills->OldestKillTime();
        timeframe = kills->Timeframe;
    }
    if (count == 0 || std::isnan(oldest) || timeframe <= 0) {
        Show(0, false, 0);
        return;
    }
    const double now = engine().time().realtimeAsDouble();
    // The window is measured from the oldest event still counted: with a timeframe of 10 and that
    // event 4 seconds ago, the fill is 0.6. The subtraction stays in double, so a large clock
    // value costs no precision.
    Show(static_cast<float>(1.0 - (now - oldest) / timeframe), true, count);
}
