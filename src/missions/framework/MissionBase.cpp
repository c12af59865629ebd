/*
 * Carries the progress of one working copy of a mission, from Initialize through events to
 * completion. ReceiveTrigger tries the reset triggers first, then the event class and conditions,
 * and lets the type's AssessProgress work out the new value. Completion is a separate step,
 * CheckProgressRequirementReached, which the caller runs after each event.
 */
#include "missions/framework/MissionBase.h"

#include "missions/framework/MissionCoroutineRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Tallowby::Missions {

namespace {

// Tested before LogProgress so that the message strings are not built when Info is filtered out.
bool InfoLogged() { return engine::Log::Threshold() <= engine::LogLevel::Info; }

} // namespace

void MissionBase::ResetProgress() { progress = 0; }

void MissionBase::Initialize(int id, int existingProgress, const Tallowby::Missions::MissionPool* pool)
{
    missionPool = pool;
    missionId = id;
    progress = existingProgress;
    // The saved record holds progress but no completion flag, so a restored mission regains its
    // completion here.
    if (existingProgress >= Requirement)
        isComplete = true;
    if (engine::Engine::HasCurrent()) {
        engine::GameObject& host = engine::CreateGameObject("MissionCoroutineRunner_" + std::to_string(id));
        host.AddComponent<MissionCoroutineRunner>();
        engine::DontDestroyOnLoad(host);
        coroutineRunner = host;
    }
}

void MissionBase::Dispose()
{
    if (engine::GameObject* host = coroutineRunner.get())
        engine::Destroy(*host);
    coroutineRunner.Reset();
}

bool MissionBase::ReceiveTrigger(const MissionEventBase& evt)
{
    if (ApplyResetTrigger(evt))
        return true;
    if (!triggerTypes.Contains(evt.Kind()) || !Conditions.Check(evt))
        return false;
    const int assessed = AssessProgress(evt, progress);
    // The type may have updated its own counting state even when the progress stays the same; only
    // a changed number is reported to the caller.
    if (assessed == progress)
        return false;
    progress = assessed;
    if (InfoLogged())
        LogProgress(" - Updated progress: ");
    return true;
}

// True when a reset threw progress away, in which case the event is not counted. A reset at 0
// still clears the type's counting state and lets the same event count.
bool MissionBase::ApplyResetTrigger(const MissionEventBase& evt)
{
    if (isComplete || !ResetTriggers.EventIsResetTrigger(evt))
        return false;
    const int before = progress;
    ResetProgress();
    if (progress == before)
        return false;
    if (InfoLogged())
        LogProgress(std::string(" - Received RESET TRIGGER: ") + std::string(evt.ClassName()) +
                    ".\nProgress reset to ");
    return true;
}

void MissionBase::LogProgress(std::string_view what) const
{
    engine::Log::Info(Objective + std::string(what) + std::to_string(progress) + "/" + std::to_string(Requirement));
}

bool MissionBase::CheckProgressRequirementReached()
{
    if (progress >= Requirement)
        isComplete = true;
    return isComplete;
}

void MissionBase::SkipMission()
{
    // Progress is raised along with the flag because only progress is stored; otherwise the
    // mission would come back incomplete after a load.
    progress = Requirement;
    isComplete = true;
}

} // namespace Tallowby::Missions
