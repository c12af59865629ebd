/*
 * Deals missions out of pools, feeds game events to them and keeps their progress in the save
 * record. The constructor restores the record, or starts pool 0 when it names no pool.
 * DispatchMissionEvent then passes events to the incomplete missions, and ClaimedMissionRewards
 * flags the current ones as done and draws the next set, from another pool when too few are left.
 * The pool, its completion flags and the current missions are tied together by mission index, so
 * they are set in that order. StoreMissionProgressInSaveState updates the record, while
 * RequestSave asks the owner to save it.
 */
#include "missions/framework/MissionController.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <stdexcept>

namespace Tallowby::Missions {

MissionController::MissionController(MissionSaveData& saveData, MissionControllerCallbacks callbacks,
                                     const MissionPoolLoader& loadPool)
    : saveData(saveData), callbacks(std::move(callbacks))
{
    TakeInstance();
    // The loader must be in place before the record is restored, which looks up the saved pool.
    // Restoring can already fire callbacks while this constructor is still running.
    LoadMissionPools(loadPool);
    LoadMissionsFromSaveData();
}

MissionController::~MissionController()
{
    // Dispose destroys each mission's task host, which is marked to survive scene loads and would
    // otherwise stay behind.
    ClearCurrentMissions();
    // A controller that dies must not keep receiving events through a dangling pointer.
    ReleaseInstance();
}

// Each pool is read when it is first asked for: a start needs the current pool alone, and reading
// all twelve was a tenth of a start-up. What a pool reads as (a pool, or an empty slot for a
// missing or faulty asset) is the same whenever it is read.
void MissionController::LoadMissionPools(const MissionPoolLoader& loadPool)
{
    poolLoader = loadPool;
    poolsRead.reset();
}

const MissionPool* MissionController::MissionPoolAt(int missionPoolId) const
{
    if (missionPoolId < 0 || missionPoolId >= static_cast<int>(missionPools.size()))
        return nullptr;
    const auto id = static_cast<std::size_t>(missionPoolId);
    if (!poolsRead[id]) {
        // Set before the loader runs, so each pool gets one attempt: a slot that came back empty
        // stays null and is not asked for again.
        poolsRead[id] = true;
        missionPools[id] =
            poolLoader ? poolLoader(std::string(MISSION_POOL_PATH) + std::string(MISSION_POOL_NAMES[id])) : nullptr;
    }
    return missionPools[id].get();
}

// ---- delivery ----------------------------------------------------------------------------------

void MissionController::DispatchMissionEvent(MissionEventBase& evt)
{
    // Without a live controller the event is dropped, and the pre-trigger callback does not see it
    // either.
    if (MissionController* controller = instance())
        controller->DispatchMissionEventInstance(evt);
}

void MissionController::DispatchMissionEventInstance(MissionEventBase& evt)
{
    // Runs before the missions see the event, so whatever the callback fills in is there for their
    // conditions and counting.
    if (callbacks.preTriggerCallback)
        callbacks.preTriggerCallback(evt);
    bool anyProgressChanged = false;
    // By index: a completion callback must not be able to invalidate the walk.
    for (std::size_t i = 0; i < currentMissions.size(); ++i) {
        MissionBase& mission = *currentMissions[i].second;
        if (mission.IsComplete())
            continue;
        // The |= runs ReceiveTrigger for each incomplete mission even after an earlier one has
        // changed; joining the calls with || would stop at the first change.
        anyProgressChanged |= mission.ReceiveTrigger(evt);
        // Happens once per mission, because IsComplete skips it from the next event on. The
        // counter rises after the callback, which therefore still sees the old total.
        if (mission.CheckProgressRequirementReached()) {
            engine::Log::Info("[MissionController] Mission completed: " + mission.Objective);
            if (callbacks.missionCompletedCallback)
                callbacks.missionCompletedCallback(mission);
            ++saveData.MissionsCompleted;
        }
    }
    // Only the record is updated here; no save is requested.
    if (anyProgressChanged)
        StoreMissionProgressInSaveState();
}

// ---- drawing missions --------------------------------------------------------------------------

void MissionController::StartInitialMissions()
{
    engine::Log::Info("[MissionController] Setting initial missions...");
    StartNewMissionPool(0);
    StoreMissionProgressInSaveState();
    RequestSave();
}

void MissionController::SetCurrentMissionPool(int missionPoolId)
{
    currentMissionPoolId = missionPoolId;
    currentMissionPool = MissionPoolAt(missionPoolId);
    // One flag per mission index, all starting as not completed. A pool that could not be loaded
    // gets an empty list and so offers no missions.
    currentMissionPoolCompletionStatus.assign(currentMissionPool != nullptr ? currentMissionPool->Missions.size() : 0,
                                              false);
}

void MissionController::StartNewMissionPool(int missionPoolId)
{
    SetCurrentMissionPool(missionPoolId);
    const std::vector<int> available = GetUncompletedMissionsInMissionPool();
    // A missing pool has no available missions and also ends here, provided
    // SIMULTANEOUS_MISSION_COUNT is above zero. That is why currentMissionPool is used below
    // without a null check.
    if (static_cast<int>(available.size()) < SIMULTANEOUS_MISSION_COUNT) {
        engine::Log::Error("[MissionController] Mission pool contains fewer than the minimum number of missions.");
        return;
    }
    engine::Log::Info("[MissionController] Started mission pool " + currentMissionPool->UniqueID);
    if (callbacks.missionPoolStartedCallback)
        callbacks.missionPoolStartedCallback(*currentMissionPool);
    StartNewMissions(available);
}

void MissionController::StartNewMissions(std::vector<int> availableMissions)
{
    ClearCurrentMissions();
    while (static_cast<int>(currentMissions.size()) < SIMULTANEOUS_MISSION_COUNT && !availableMissions.empty()) {
        // Draws without repeats by erasing the picked index from the local copy. With {2, 5, 7}
        // and position 1, mission 5 starts and {2, 7} remain. Range must exclude its upper bound,
        // or position could point past the end.
        const int position = engine::Random::Range(0, static_cast<int>(availableMissions.size()));
        const int missionIndex = availableMissions[static_cast<std::size_t>(position)];
        availableMissions.erase(availableMissions.begin() + position);
        std::unique_ptr<MissionBase> mission = StartMission(missionIndex, 0);
        // The mission is not in currentMissions yet, so CurrentMissions() does not list it during
        // this callback.
        if (callbacks.missionStartedCallback)
            callbacks.missionStartedCallback(*mission);
        engine::Log::Info("[MissionController] Started new mission: " + ProgressText(*mission));
        currentMissions.emplace_back(missionIndex, std::move(mission));
    }
}

// Plays a clone, so the pool's own mission stays unchanged. Throws without a pool or for an index
// outside it, such as 8 in a pool of 8; RestoreCurrentMissions catches this when a record no
// longer fits.
std::unique_ptr<MissionBase> MissionController::StartMission(int missionIndex, int progress)
{
    if (currentMissionPool == nullptr)
        throw std::runtime_error("There is no current mission pool.");
    if (missionIndex < 0 || missionIndex >= static_cast<int>(currentMissionPool->Missions.size()))
        throw std::out_of_range("Mission index " + std::to_string(missionIndex) + " is outside the mission pool " +
                                currentMissionPool->UniqueID + " of " +
                                std::to_string(currentMissionPool->Missions.size()) + " missions.");
    std::unique_ptr<MissionBase> mission =
        currentMissionPool->Missions[static_cast<std::size_t>(missionIndex)]->Clone();
    mission->Initialize(missionIndex, progress, currentMissionPool);
    return mission;
}

// Returns ascending indexes into the pool: flags {true, false, true, false} give {1, 3}. The
// random choice comes later, in StartNewMissions.
std::vector<int> MissionController::GetUncompletedMissionsInMissionPool() const
{
    std::vector<int> available;
    for (std::size_t i = 0; i < currentMissionPoolCompletionStatus.size(); ++i)
        if (!currentMissionPoolCompletionStatus[i])
            available.push_back(static_cast<int>(i));
    return available;
}

void MissionController::ClearCurrentMissions()
{
    for (auto& [index, mission] : currentMissions)
        mission->Dispose();
    currentMissions.clear();
}

// ---- skip and claim ----------------------------------------------------------------------------

void MissionController::SkipAndCount(MissionBase& mission)
{
    // Completed first, so the callback sees the mission finished with full progress. The
    // completion callback is not called on this path.
    mission.SkipMission();
    if (callbacks.missionSkippedCallback)
        callbacks.missionSkippedCallback(mission);
    ++saveData.MissionsCompleted;
}

void MissionController::SkipMission(MissionBase& mission)
{
    SkipAndCount(mission);
    StoreMissionProgressInSaveState();
    RequestSave();
}

bool MissionController::MissionRewardsAvailable() const
{
    return std::all_of(currentMissions.begin(), currentMissions.end(),
                       [](const auto& entry) { return entry.second->IsComplete(); });
}

// Grants nothing and does not check completion: each current mission is flagged as done, finished
// or not, so callers must test MissionRewardsAvailable first.
void MissionController::ClaimedMissionRewards()
{
    engine::Log::Info("[MissionController] Claimed mission rewards!");
    for (const auto& [index, mission] : currentMissions)
        if (index >= 0 && index < static_cast<int>(currentMissionPoolCompletionStatus.size()))
            currentMissionPoolCompletionStatus[static_cast<std::size_t>(index)] = true;

    const std::vector<int> available = GetUncompletedMissionsInMissionPool();
    // The pool ends as soon as a full set can no longer be dealt, even if a few unplayed missions
    // remain in it.
    if (static_cast<int>(available.size()) < SIMULTANEOUS_MISSION_COUNT) {
        engine::Log::Info("[MissionController] Current pool has run out of missions, starting a new pool...");
        if (callbacks.missionPoolCompletedCallback && currentMissionPool != nullptr)
            callbacks.missionPoolCompletedCallback(*currentMissionPool);
        // Has to come before GetNextMissionPoolID, which chooses by these counts and could
        // otherwise pick the pool that was just finished.
        IncrementMissionPoolCompletionCount(currentMissionPoolId);
        StoreMissionProgressInSaveState();
        StartNewMissionPool(GetNextMissionPoolID());
    } else {
        engine::Log::Info("[MissionController] Getting next missions from current mission pool...");
        StartNewMissions(available);
    }
    ++saveData.MissionRewardsClaimed;
    StoreMissionProgressInSaveState();
    RequestSave();
}

// ---- pool progression --------------------------------------------------------------------------

int MissionController::CompletionCount(int missionPoolId) const
{
    // The id indexes the name table directly, so callers must keep it in range. A pool without an
    // entry reads as -1, below a stored 0.
    const auto it = saveData.MissionPoolCompletionCount.find(std::string(MISSION_POOL_NAMES[missionPoolId]));
    return it != saveData.MissionPoolCompletionCount.end() ? it->second : -1;
}

bool MissionController::IsRepeatable(int missionPoolId) const
{
    const MissionPool* pool = MissionPoolAt(missionPoolId);
    return pool != nullptr && pool->Repeatable;
}

void MissionController::IncrementMissionPoolCompletionCount(int missionPoolId)
{
    if (missionPoolId < 0 || missionPoolId >= static_cast<int>(MISSION_POOL_NAMES.size()))
        return;
    int leadingPool = -1;
    int greatestCount = 0;
    for (int id = 0; id < static_cast<int>(MISSION_POOL_NAMES.size()); ++id) {
        if (!IsRepeatable(id))
            continue;
        if (leadingPool == -1)
            leadingPool = id;
        // Strictly greater, so the lowest id leads on a tie. Until a repeatable pool has a count
        // above 0, the first repeatable one leads.
        if (const int count = CompletionCount(id); count > greatestCount) {
            leadingPool = id;
            greatestCount = count;
        }
    }

    const std::string name(MISSION_POOL_NAMES[missionPoolId]);
    // An absent count reads as 0 here, so adding 1 makes it 1.
    int& count = saveData.MissionPoolCompletionCount[name];
    // Say pools 3, 4 and 5 are repeatable with counts 2, 1 and 1, so 3 leads. Finishing 4 and then
    // 5 lifts each to 2, and finishing 3 next takes it to 3. With no counts at all, finishing 4
    // gives max(0, 1) = 1. A pool that is not repeatable goes up by one.
    if (leadingPool == -1) {
        engine::Log::Warning("[MissionController] There are no repeatable mission pools!");
        count = 1;
    } else if (IsRepeatable(missionPoolId) && missionPoolId != leadingPool) {
        // Catch up with the leader, so the repeatable pools keep coming round in id order.
        count = std::max(greatestCount, 1);
    } else {
        count += 1;
    }
    engine::Log::Info("[MissionController] Mission Pool [" + std::to_string(missionPoolId) + "] " + name +
                      " completion count set to " + std::to_string(count));
}

int MissionController::GetNextMissionPoolID() const
{
    // First choice is the lowest id with a count below 1: the loop runs downwards and each match
    // overwrites the last. If only pools 1 and 2 are open, it sets 2, then 1, and returns 1. Pools
    // not read yet are loaded by this walk.
    int next = -1;
    // A slot whose asset failed to load is never chosen: it could not offer a single mission.
    for (int id = static_cast<int>(MISSION_POOL_NAMES.size()) - 1; id >= 0; --id)
        if (MissionPoolAt(id) != nullptr && CompletionCount(id) < 1)
            next = id;
    if (next != -1)
        return next;
    int smallestCount = 0;
    for (int id = static_cast<int>(MISSION_POOL_NAMES.size()) - 1; id >= 0; --id) {
        if (!IsRepeatable(id))
            continue;
        // Second choice is the repeatable pool with the smallest count; walking down with <= lets
        // the lower id win a tie. Counts 2, 2, 1 for pools 3, 4, 5 give 5, and 2, 2, 2 give 3.
        if (const int count = CompletionCount(id); next == -1 || count <= smallestCount) {
            next = id;
            smallestCount = count;
        }
    }
    if (next == -1)
        throw std::runtime_error("[MissionController] Could not find any repeatable mission pools!");
    return next;
}

// ---- the record --------------------------------------------------------------------------------

void MissionController::StoreMissionProgressInSaveState()
{
    engine::Log::Info("[MissionController] Storing mission progress.");
    // The record keeps the pool's name, and RestorePool looks it up by that name. Reordering
    // MISSION_POOL_NAMES leaves saved records readable; renaming an entry does not.
    if (currentMissionPoolId >= 0 && currentMissionPoolId < static_cast<int>(MISSION_POOL_NAMES.size()))
        saveData.MissionPoolName.assign(MISSION_POOL_NAMES[currentMissionPoolId]);
    saveData.MissionCompletionStatus = currentMissionPoolCompletionStatus;
    // Rebuilt in the missions' own order; the list keeps its storage, so a store after every
    // delivery allocates nothing.
    saveData.CurrentMissions.clear();
    // Completion is not stored; it is worked out again from progress and requirement when the
    // mission is restored.
    for (const auto& [index, mission] : currentMissions)
        saveData.CurrentMissions[index] = mission->Progress();
}

void MissionController::LoadMissionsFromSaveData()
{
    if (saveData.MissionPoolName.empty()) {
        engine::Log::Info("[MissionController] No mission data to load!");
        StartInitialMissions();
        return;
    }
    // The flags are sized from the restored pool and the missions are cloned from it, so the order
    // is fixed. After a false result a replacement pool may already be in play, and the saved
    // flags and missions must not be laid over it.
    if (!RestorePool())
        return;
    if (!RestoreCompletionStatus())
        return;
    RestoreCurrentMissions();
}

bool MissionController::RestorePool()
{
    try {
        const auto found = std::find(MISSION_POOL_NAMES.begin(), MISSION_POOL_NAMES.end(), saveData.MissionPoolName);
        if (found == MISSION_POOL_NAMES.end())
            throw std::runtime_error("[MissionController] The saved mission pool " + saveData.MissionPoolName +
                                     " no longer exists in the game or has been renamed!");
        currentMissionPoolId = static_cast<int>(found - MISSION_POOL_NAMES.begin());
        // A known name whose asset cannot be loaded leaves this null and still returns true;
        // RestoreCompletionStatus is the step that reports it.
        currentMissionPool = MissionPoolAt(currentMissionPoolId);
        engine::Log::Info("[MissionController] Loaded mission pool: " + std::to_string(currentMissionPoolId));
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MissionController] Failed to load mission pool! Exception: \n") +
                           error.what());
    }
    // The saved pool is gone for good: carry on with the pool the progression would choose next,
    // rather than leaving the player without missions for ever.
    try {
        // Choosing a pool can throw when none can be offered, so this has its own try: the error
        // is logged instead of escaping the constructor.
        StartNewMissionPool(GetNextMissionPoolID());
        StoreMissionProgressInSaveState();
        RequestSave();
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    }
    return false;
}

bool MissionController::RestoreCompletionStatus()
{
    try {
        if (currentMissionPool == nullptr)
            throw std::runtime_error("The mission pool " + saveData.MissionPoolName + " could not be loaded.");
        const std::vector<bool>& saved = saveData.MissionCompletionStatus;
        // Starts from all false and copies the shorter length: three saved flags for a pool of
        // five leave the last two open. Flags match by position, so inserting a mission in the
        // middle of a pool shifts which ones count as done.
        currentMissionPoolCompletionStatus.assign(currentMissionPool->Missions.size(), false);
        if (saved.size() < currentMissionPoolCompletionStatus.size())
            engine::Log::Warning("[MissionController] Saved mission pool had fewer missions than the current version "
                                 "of the mission pool!");
        std::copy_n(saved.begin(), std::min(saved.size(), currentMissionPoolCompletionStatus.size()),
                    currentMissionPoolCompletionStatus.begin());
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MissionController] Failed to load mission pool completion status! "
                                       "Exception: \n") +
                           error.what());
        return false;
    }
}

void MissionController::RestoreCurrentMissions()
{
    ClearCurrentMissions();
    try {
        // Restored missions fire neither the started nor the completed callback. An index outside
        // the pool throws out of the loop: missions restored before it stay current, and the
        // entries after it are not read.
        for (const auto& [index, progress] : saveData.CurrentMissions) {
            std::unique_ptr<MissionBase> mission = StartMission(index, progress);
            engine::Log::Info("[MissionController] Loaded mission: " + ProgressText(*mission));
            currentMissions.emplace_back(index, std::move(mission));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[MissionController] Failed to load in-progress missions! Exception: \n") +
                           error.what());
    }
}

// ---- development -------------------------------------------------------------------------------

void MissionController::DEBUG_Update(const engine::Input& input)
{
    constexpr std::pair<engine::Key, MissionDebugKey> KEYS[] = {
        {engine::Key::Keypad0, MissionDebugKey::Keypad0},
        {engine::Key::Keypad5, MissionDebugKey::Keypad5},
        {engine::Key::L, MissionDebugKey::L},
        {engine::Key::Keypad8, MissionDebugKey::Keypad8},
    };
    for (const auto& [key, debugKey] : KEYS)
        if (input.GetKeyDown(key))
            DEBUG_KeyPressed(debugKey);
}

void MissionController::DEBUG_KeyPressed(MissionDebugKey key)
{
    switch (key) {
    case MissionDebugKey::Keypad0:
        engine::Log::Info("[MissionController] DEBUG: Starting initial mission pool...");
        StartInitialMissions();
        break;
    case MissionDebugKey::Keypad5:
        if (MissionRewardsAvailable()) {
            engine::Log::Info("[MissionController] DEBUG: Claiming mission rewards...");
            ClaimedMissionRewards();
        } else {
            engine::Log::Info("[MissionController] DEBUG: Cannot claim mission rewards - missions are incomplete.");
        }
        break;
    case MissionDebugKey::L:
        engine::Log::Info("[MissionController] DEBUG: Checking mission progress...");
        for (const auto& [index, mission] : currentMissions)
            engine::Log::Info(ProgressText(*mission));
        break;
    case MissionDebugKey::Keypad8:
        engine::Log::Info("[MissionController] DEBUG: Completing all incomplete missions...");
        for (std::size_t i = 0; i < currentMissions.size(); ++i) {
            MissionBase& mission = *currentMissions[i].second;
            if (mission.IsComplete())
                continue;
            // Each mission reports both a skip and, below, a completion, unlike a plain skip.
            // SkipMission also stores and requests a save every time.
            SkipMission(mission);
            if (callbacks.missionCompletedCallback)
                callbacks.missionCompletedCallback(mission);
        }
        break;
    }
}

void MissionController::DEBUG_SetMissions(std::vector<int> missions)
{
    const int poolSize = currentMissionPool != nullptr ? static_cast<int>(currentMissionPool->Missions.size()) : 0;
    std::erase_if(missions, [&](int index) {
        const bool outside = index < 0 || index >= poolSize;
        if (outside)
            engine::Log::Error("[MissionController] DEBUG: No mission " + std::to_string(index) + " in this pool.");
        return outside;
    });
    // The record keys progress by mission index, so one mission cannot be current twice.
    std::sort(missions.begin(), missions.end());
    // std::unique only drops neighbours, hence the sort. In a pool of six, {4, 1, 4, 9} loses 9
    // above, sorts to {1, 4, 4} and ends as {1, 4}.
    missions.erase(std::unique(missions.begin(), missions.end()), missions.end());
    // At most SIMULTANEOUS_MISSION_COUNT of these start, in random order; a shorter list simply
    // starts fewer.
    StartNewMissions(std::move(missions));
    StoreMissionProgressInSaveState();
    RequestSave();
}

// ---- views -------------------------------------------------------------------------------------

std::vector<MissionBase*> MissionController::CurrentMissions() const
{
    // The pointers are borrowed and end with the next ClearCurrentMissions, so callers must not
    // keep them across a claim or a new draw.
    std::vector<MissionBase*> missions;
    for (const auto& [index, mission] : currentMissions)
        missions.push_back(mission.get());
    return missions;
}

std::vector<int> MissionController::CurrentMissionIds() const
{
    // Same order as CurrentMissions(), so the two lists match by position.
    std::vector<int> ids;
    for (const auto& [index, mission] : currentMissions)
        ids.push_back(index);
    return ids;
}

void MissionController::RequestSave() const
{
    if (callbacks.saveCallback)
        callbacks.saveCallback();
}

std::string MissionController::ProgressText(const MissionBase& mission)
{
    return mission.Objective + " (" + std::to_string(mission.Progress()) + "/" + std::to_string(mission.Requirement) +
           ")";
}

} // namespace Tallowby::Missions
