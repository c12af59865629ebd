#pragma once

#include "missions/framework/MissionEvents.h"
#include "missions/framework/MissionPool.h"
#include "missions/framework/MissionSaveData.h"
#include "platform/Singleton.h"

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Input;
}

namespace Tallowby::Missions {

// What the game hears from the controller. Every member may be left empty, so a designated
// initializer names only those it sets.
struct MissionControllerCallbacks {
    std::function<void(const MissionPool&)> missionPoolStartedCallback{};
    std::function<void(const MissionPool&)> missionPoolCompletedCallback{};
    std::function<void(const MissionBase&)> missionStartedCallback{};
    // Once per mission, when play completes it during a delivery (never for a skip).
    std::function<void(const MissionBase&)> missionCompletedCallback{};
    std::function<void(const MissionBase&)> missionSkippedCallback{};
    // Runs first for every delivered event; the game fills the event's GameController here.
    std::function<void(MissionEventBase&)> preTriggerCallback{};
    // Requests a local save of the whole record.
    std::function<void()> saveCallback{};
};

// Loads one pool asset by resource path; null when it is missing or malformed.
using MissionPoolLoader = std::function<std::shared_ptr<const MissionPool>(const std::string& resourcePath)>;

// The development keys DEBUG_Update answers.
enum class MissionDebugKey { Keypad0, Keypad5, Keypad8, L };

// Owns the mission progression: the twelve pools in order, the three missions being played, the
// used-up missions of the current pool, pool completion counts and the persistent mission record.
// A plain object created by the game's mission integration, which supplies the callbacks; it
// knows nothing of coins, screens or analytics.
class MissionController : public engine::Singleton<MissionController> {
public:
    static constexpr int SIMULTANEOUS_MISSION_COUNT = 3;
    static constexpr std::string_view MISSION_POOL_PATH = "Missions/MissionPools/";
    static constexpr std::array<std::string_view, 12> MISSION_POOL_NAMES = {
        "01_Introductory1", "02_Introductory2", "03_Introductory3", "04_Introductory4", "05_Easy",  "06_Bonus1",
        "07_Intermediate",  "08_Hard1",         "09_Bonus2",        "10_Hard2",         "11_Hard3", "12_Bonus3",
    };

    // Becomes the dispatch target, keeps loadPool to read each pool with when first needed, and
    // restores from the record.
    // saveData belongs to the saved record and must outlive the controller; when the record is
    // replaced the game builds a new controller over the new one.
    MissionController(MissionSaveData& saveData, MissionControllerCallbacks callbacks,
                      const MissionPoolLoader& loadPool);
    ~MissionController();
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;

    // Takes the dispatch over from whichever controller had it, as a newly built one does: for a
    // listener standing in place of a scene's own missions.
    void BecomeDispatchTarget() { TakeInstance(); }

    // The one call raisers make: hands the event to the newest controller, or drops it silently
    // when there is none. Synchronous: when it returns every current mission has seen the event.
    static void DispatchMissionEvent(MissionEventBase& evt);
    static void DispatchMissionEvent(MissionEventBase&& evt) { DispatchMissionEvent(evt); }

    // Delivers one event: pre-trigger, then each incomplete current mission in order, completion
    // (callback and count, once per mission), and the progress mirror into the record. Never
    // requests a save.
    void DispatchMissionEventInstance(MissionEventBase& evt);

    void StartInitialMissions();
    void StartNewMissionPool(int missionPoolId);
    // Draws three missions at random from the given mission indices (at least three).
    void StartNewMissions(std::vector<int> availableMissions);
    std::vector<int> GetUncompletedMissionsInMissionPool() const;
    void ClearCurrentMissions();

    // Called by the mission card after it has taken the skip price.
    void SkipMission(MissionBase& mission);
    // True when every current mission is complete (also when there is none).
    bool MissionRewardsAvailable() const;
    // Called after the game has granted the rewards of the three complete missions.
    void ClaimedMissionRewards();

    void IncrementMissionPoolCompletionCount(int missionPoolId);
    // Throws std::runtime_error when every pool is done and none is repeatable.
    int GetNextMissionPoolID() const;

    void LoadMissionsFromSaveData();
    void StoreMissionProgressInSaveState();

    // Called every frame, in every build: answers the development keys that went down this frame.
    void DEBUG_Update(const engine::Input& input);
    void DEBUG_KeyPressed(MissionDebugKey key);
    // Called by the debug menu: draws the current missions from these mission indices.
    void DEBUG_SetMissions(std::vector<int> missions);

    std::vector<MissionBase*> CurrentMissions() const;
    std::vector<int> CurrentMissionIds() const;
    int CurrentMissionPoolId() const { return currentMissionPoolId; }
    const MissionPool* CurrentMissionPool() const { return currentMissionPool; }
    const std::vector<bool>& CurrentMissionPoolCompletionStatus() const { return currentMissionPoolCompletionStatus; }
    const MissionPool* MissionPoolAt(int missionPoolId) const;
    MissionSaveData& SaveData() const { return saveData; }

private:
    void LoadMissionPools(const MissionPoolLoader& loadPool);
    void SetCurrentMissionPool(int missionPoolId);
    std::unique_ptr<MissionBase> StartMission(int missionIndex, int progress);
    bool RestorePool();
    bool RestoreCompletionStatus();
    void RestoreCurrentMissions();
    // The pool's completion count, or -1 when it has never been completed.
    int CompletionCount(int missionPoolId) const;
    bool IsRepeatable(int missionPoolId) const;
    void SkipAndCount(MissionBase& mission);
    void RequestSave() const;
    static std::string ProgressText(const MissionBase& mission);

    MissionSaveData& saveData;
    MissionControllerCallbacks callbacks;
    MissionPoolLoader poolLoader;
    mutable std::array<std::shared_ptr<const MissionPool>, MISSION_POOL_NAMES.size()> missionPools;
    mutable std::bitset<MISSION_POOL_NAMES.size()> poolsRead;
    std::vector<bool> currentMissionPoolCompletionStatus;
    // Mission index and working copy, in the order drawn or restored: display and delivery order.
    std::vector<std::pair<int, std::unique_ptr<MissionBase>>> currentMissions;
    int currentMissionPoolId = -1;
    const MissionPool* currentMissionPool = nullptr;
};

} // namespace Tallowby::Missions
