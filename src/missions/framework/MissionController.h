#pragma once

#include "missions/framework/MissionEvents.h"
#include "missions/framework/MissionSaveData.h"

#include <functional>

namespace Tallowby::Missions {

class MissionBase;
class MissionPool;

// What the game hears from the controller. Every member may be left empty.
struct MissionControllerCallbacks {
    std::function<void(const MissionPool&)> missionPoolStartedCallback;
    std::function<void(const MissionPool&)> missionPoolCompletedCallback;
    std::function<void(const MissionBase&)> missionStartedCallback;
    // Once per mission, when play completes it during a delivery (never for a skip).
    std::function<void(const MissionBase&)> missionCompletedCallback;
    std::function<void(const MissionBase&)> missionSkippedCallback;
    // Runs first for every delivered event; the game fills the event's GameController here.
    std::function<void(MissionEventBase&)> preTriggerCallback;
    // Requests a local save of the whole record.
    std::function<void()> saveCallback;
};

class MissionController {
public:
    MissionController(MissionSaveData& saveData, MissionControllerCallbacks callbacks);
    ~MissionController();
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;

    // The one call raisers make: hands the event to the newest controller, or drops it silently
    // when there is none. Synchronous: when it returns every current mission has seen the event.
    static void DispatchMissionEvent(MissionEventBase& evt);
    static void DispatchMissionEvent(MissionEventBase&& evt) { DispatchMissionEvent(evt); }
    static MissionController* instance;

    void DispatchMissionEventInstance(MissionEventBase& evt);

private:
    MissionSaveData& saveData;
    MissionControllerCallbacks callbacks;
};

} // namespace Tallowby::Missions
