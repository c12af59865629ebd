#include "missions/framework/MissionController.h"

namespace Tallowby::Missions {

MissionController* MissionController::instance = nullptr;

MissionController::MissionController(MissionSaveData& saveData, MissionControllerCallbacks callbacks)
    : saveData(saveData), callbacks(std::move(callbacks))
{
    instance = this;
}

MissionController::~MissionController()
{
    // A controller that dies must not keep receiving events through a dangling pointer.
    if (instance == this)
        instance = nullptr;
}

void MissionController::DispatchMissionEvent(MissionEventBase& evt)
{
    if (instance != nullptr)
        instance->DispatchMissionEventInstance(evt);
}

void MissionController::DispatchMissionEventInstance(MissionEventBase& evt)
{
    if (callbacks.preTriggerCallback)
        callbacks.preTriggerCallback(evt);
}

} // namespace Tallowby::Missions
