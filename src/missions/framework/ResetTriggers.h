#pragma once

#include "missions/framework/MissionAssetNode.h"
#include "missions/framework/MissionEvents.h"

#include <array>

namespace Tallowby::Missions {

// One event class that throws a mission's progress away. The class is fixed; authors only
// switch the trigger on.
class ResetTrigger {
public:
    explicit ResetTrigger(MissionEventKind triggerEventType) : TriggerEventType(triggerEventType) {}

    bool EnableResetTrigger = false;
    MissionEventKind TriggerEventType;
};

// The six reset triggers every mission carries, all off by default.
class ResetTriggers {
public:
    static constexpr std::size_t COUNT = 6;

    ResetTrigger NewSessionStarted{MissionEventKind::NewSessionStarted};
    ResetTrigger LevelCompleted{MissionEventKind::LevelCompleted};
    ResetTrigger LevelFailed{MissionEventKind::LevelFailed};
    ResetTrigger ReturnedToTitle{MissionEventKind::ReturnedToTitle};
    ResetTrigger PlayerJumped{MissionEventKind::PlayerJumped};
    ResetTrigger PlayerLanded{MissionEventKind::PlayerLanded};

    bool EventIsResetTrigger(const MissionEventBase& evt) const;

    std::array<const ResetTrigger*, COUNT> ResetTriggersArray() const;

    // Reads the list of enabled triggers by field name, e.g. ["NewSessionStarted", "LevelFailed"].
    void Read(MissionAssetNode& mission, std::string_view field);
};

} // namespace Tallowby::Missions
