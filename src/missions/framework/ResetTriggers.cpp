/*
 * Tells whether an event should reset a mission, and switches triggers on from the asset's list.
 */
#include "missions/framework/ResetTriggers.h"

#include "missions/framework/MissionEnumNames.h"

namespace Tallowby::Missions {

// Only the event's kind is compared, and a trigger that is off never matches.
bool ResetTriggers::EventIsResetTrigger(const MissionEventBase& evt) const
{
    for (const ResetTrigger* trigger : ResetTriggersArray())
        if (trigger->EnableResetTrigger && trigger->TriggerEventType == evt.Kind())
            return true;
    return false;
}

std::array<const ResetTrigger*, ResetTriggers::COUNT> ResetTriggers::ResetTriggersArray() const
{
    // Must name all COUNT members, since an omitted entry would be a null pointer that
    // EventIsResetTrigger dereferences.
    return {&NewSessionStarted, &LevelCompleted, &LevelFailed, &ReturnedToTitle, &PlayerJumped, &PlayerLanded};
}

void ResetTriggers::Read(MissionAssetNode& mission, std::string_view field)
{
    // Each name maps to the address of this object's own member, so the list read yields the
    // triggers to switch on directly.
    const std::array<EnumName<ResetTrigger*>, COUNT> names = {{
        {"NewSessionStarted", &NewSessionStarted},
        {"LevelCompleted", &LevelCompleted},
        {"LevelFailed", &LevelFailed},
        {"ReturnedToTitle", &ReturnedToTitle},
        {"PlayerJumped", &PlayerJumped},
        {"PlayerLanded", &PlayerLanded},
    }};
    std::vector<ResetTrigger*> enabled;
    mission.ReadEnumList(field, enabled, std::span<const EnumName<ResetTrigger*>>(names));
    for (ResetTrigger* trigger : enabled)
        trigger->EnableResetTrigger = true;
}

} // namespace Tallowby::Missions
