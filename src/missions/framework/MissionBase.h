#pragma once

#include "missions/framework/MissionAssetNode.h"
#include "missions/framework/MissionEvents.h"
#include "missions/framework/MissionRewards.h"
#include "missions/framework/OtherSettings.h"
#include "missions/framework/ResetTriggers.h"
#include "missions/framework/conditions/Conditions.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tallowby::Missions {

class MissionPool;

// One authored mission: a mission type with its objective, requirement, conditions, reset
// triggers, reward and card settings. Assets are never changed; the controller plays a working
// copy (Clone) that carries the progress.
class MissionBase {
public:
    virtual ~MissionBase() = default;

    // Authored fields.
    std::string UniqueID;
    // Resource paths of the icons.
    std::string _Icon;
    std::string _AlternativeIcon;
    // The designer's description; {0} stands for the requirement.
    std::string Objective;
    int Requirement = 1;
    Tallowby::Missions::ResetTriggers ResetTriggers;
    Tallowby::Missions::Conditions Conditions;
    MissionRewards Rewards;
    Tallowby::Missions::OtherSettings OtherSettings;

    const std::string& Icon() const { return _Icon; }

    // The type's own name, as assets name it ("Mission_KillEnemies"); the exact type, never a parent's.
    virtual std::string_view TypeName() const = 0;
    // A working copy of this mission with everything it holds, counting state included.
    virtual std::unique_ptr<MissionBase> Clone() const = 0;

    // The event classes this type counts.
    const MissionEventKindSet& TriggerTypes() const { return triggerTypes; }

    // Called by ReceiveTrigger for an event of TriggerTypes whose conditions hold; returns the
    // new progress. May keep counting state, and may lower progress.
    virtual int AssessProgress(const MissionEventBase& evt, int currentProgress) = 0;

    // Called when a reset trigger fires on an incomplete mission; types with counting state
    // clear it too.
    virtual void ResetProgress();

    // Called by the controller right after it made this working copy, before any event. Creates
    // the task host object "MissionCoroutineRunner_" + missionId when an engine is running.
    virtual void Initialize(int missionId, int existingProgress, const Tallowby::Missions::MissionPool* missionPool);

    // Called by the controller when it lets the working copy go; destroys the task host.
    virtual void Dispose();

    // Reads the type's own authored parameters from the asset; types without any read nothing.
    virtual void ReadParameters(MissionAssetNode& node) {}

    // Called by the dispatcher for each event while the mission is incomplete; true when the
    // progress changed. Completion is decided by the dispatcher right after.
    bool ReceiveTrigger(const MissionEventBase& evt);
    // Marks the mission complete once progress reaches the requirement; never clears it.
    bool CheckProgressRequirementReached();
    void SkipMission();

    int Progress() const { return progress; }
    bool IsComplete() const { return isComplete; }
    int MissionId() const { return missionId; }
    const Tallowby::Missions::MissionPool* MissionPool() const { return missionPool; }
    // The object the mission may run resumable tasks on; empty without an engine.
    engine::GameObject* CoroutineRunner() const { return coroutineRunner.get(); }

protected:
    explicit MissionBase(MissionEventKindSet triggerTypes) : triggerTypes(triggerTypes) {}
    MissionBase(const MissionBase&) = default;
    MissionBase& operator=(const MissionBase&) = default;

    // Built by the type's constructor; a subtype replaces its parent's list.
    MissionEventKindSet triggerTypes;

private:
    bool ApplyResetTrigger(const MissionEventBase& evt);
    void LogProgress(std::string_view what) const;

    const Tallowby::Missions::MissionPool* missionPool = nullptr;
    int missionId = -1;
    int progress = 0;
    bool isComplete = false;
    engine::Handle<engine::GameObject> coroutineRunner;
};

// The boilerplate every concrete type shares: its name and its working copy.
template <typename Derived, typename Base> class MissionType : public Base {
public:
    std::unique_ptr<MissionBase> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

} // namespace Tallowby::Missions
