#pragma once

#include "platform/Event.h"
#include "platform/Task.h"
#include "save/DataStore.h"
#include "save/StorageStrategy.h"
#include "shared/CosmeticEnums.h"
#include "shared/EquippableModType.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Preferences;
}

// The one way the game reads and changes the player's record: typed accessors, change events for
// the UI, and the save and load operations that move the record to and from storage.
//
// Level keys: completion flags and death counts are keyed by the zero-based level index, reward
// flags by the one-based level number, so the stats at key k hold the completion of level k + 1
// and the reward of level k. Stored files depend on this.
class SaveState {
public:
    enum class CurrentSaveOperation : int { None = 0, Load = 1, Save = 2 };

    static constexpr float SAVE_OPERATION_TIMEOUT = 8.0f;
    static constexpr float LOAD_OPERATION_TIMEOUT = 4.0f;
    static constexpr int DEFAULT_MOD_CAPACITY = 1;
    static constexpr const char* DEFAULT_LANGUAGE = "en";
    static constexpr const char* LANGUAGE_KEY = "language-key";
    static constexpr const char* FEATURED_GAME_REWARD_KEY = "claimed-glimmerdash-reward";

    // `preferences` holds the language and the version-1 data; `dataFolder` holds "quor.dat".
    SaveState(engine::Preferences& preferences, const std::filesystem::path& dataFolder);
    virtual ~SaveState();
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

    // ---- The record -------------------------------------------------------------------------
    // Absent until the first load has finished.
    DataStore* Data() { return data_.get(); }
    const DataStore* Data() const { return data_.get(); }
    // A null record is refused with a warning; another record replaces the current one and
    // OnLoaded() runs; the current record again changes nothing.
    void SetDataStore(std::shared_ptr<DataStore> storeToUse);
    // A new player's record with the starting items owned and equipped.
    void CreateNewDefaultDataStore();

    // ---- Change events ----------------------------------------------------------------------
    // Called after a record has been installed, before anyone reads it again.
    [[nodiscard]] engine::Event<SaveState&>::Subscription SubscribeLoaded(std::function<void(SaveState&)> handler);
    engine::Event<SaveState&>::Id AddLoadedHandler(std::function<void(SaveState&)> handler);
    void RemoveLoadedHandler(engine::Event<SaveState&>::Id id);

    engine::Event<int> OnCurrencyBalanceUpdated;
    engine::Event<> OnCurrencyBalanceDeclined;
    engine::Event<bool> OnRecordingEnabledUpdated;
    engine::Event<> OnOwnedItemsUpdated;
    engine::Event<const CosmeticItemList&> OnUnseenItemsUpdated;
    engine::Event<const CosmeticItemList&> OnEquippedItemsUpdated;
    engine::Event<const EquippableModList&> OnEquippedModsUpdated;

    // ---- Currency ---------------------------------------------------------------------------
    int CurrencyBalance() const;
    // Tells the balance listeners, then the missions (with the change in balance).
    void SetCurrencyBalance(int value);
    // False, and OnCurrencyBalanceDeclined raised, when the balance is below `amount`.
    bool CanAfford(int amount);
    int OwedCurrencyBalance() const;
    void SetOwedCurrencyBalance(int value);

    // ---- Plain values -----------------------------------------------------------------------
    int HighScore() const;
    void SetHighScore(int value);
    int NextHintToShow() const;
    void SetNextHintToShow(int value);
    bool IsMuted() const;
    void SetIsMuted(bool value);
    bool IsRecordingEnabled() const;
    void SetIsRecordingEnabled(bool value);
    int NumGamesPlayed() const;
    void SetNumGamesPlayed(int value);
    bool HasClaimedFacebookReward() const;
    void SetHasClaimedFacebookReward(bool value);
    bool HasClaimedDailyRewardToday() const;
    void SetHasClaimedDailyRewardToday(bool value);
    int ConsecutiveLoginDays() const;
    void SetConsecutiveLoginDays(int value);
    DateTime LastLoginDate() const;
    void SetLastLoginDate(DateTime value);
    ReleaseDate LastAppliedUpdateReleaseDate() const;
    void SetLastAppliedUpdateReleaseDate(ReleaseDate value);

    // ---- Derived values ---------------------------------------------------------------------
    bool HasClaimedCurrentFeaturedGameReward() const;
    void SetHasClaimedCurrentFeaturedGameReward(bool value);
    // Level 4 of Classic, the last tutorial level, is complete.
    bool HasCompletedTutorial();
    bool HasPlayed();
    std::int64_t LifetimeTimePlayedMS() const;
    int LifetimeTimePlayed() const;
    std::string PlayedPretty() const;
    int TotalCurrency() const;
    // Called every frame: whole milliseconds only, so fractions are lost frame by frame.
    // Keeps the fraction of a millisecond left over for the next call.
    void AddToTimePlayed(float timeInSeconds);
    Tallowby::Missions::MissionSaveData& MissionSaveData();
    int MissionLevel() const;
    // Kept in the preferences, not in the record.
    std::string Language() const;
    void SetLanguage(const std::string& language);

    // ---- Cosmetic items ---------------------------------------------------------------------
    const CosmeticItemList& OwnedCosmeticItems() const;
    const CosmeticItemList& UnseenCosmeticItems() const;
    const CosmeticItemList& EquippedCosmeticItems() const;
    bool DoesOwnCosmeticItem(int id) const;
    bool HasSeenCosmeticItem(int id) const;
    void AddCosmeticItemToInventory(int id);
    void RemoveCosmeticItemFromInventory(int id);
    void AddCosmeticItemToUnseenItems(int id);
    void RemoveCosmeticItemFromUnseenItems(int id);
    bool HasUnseenItemOfType(CosmeticType type) const;
    // 0 when nothing of that type is equipped; 0 is never a catalogue id.
    int GetEquippedCosmeticItemByType(CosmeticType type) const;
    // Replaces the equipped item of the same type and takes the id off the unseen list.
    void EquipCosmeticItem(int id);

    // ---- Gear mods --------------------------------------------------------------------------
    const EquippableModList& OwnedMods() const;
    const EquippableModList& EquippedMods() const;
    void AddModToInventory(EquippableModType type);
    // The four starting mods count as owned for every player.
    bool ModIsOwned(EquippableModType type) const;
    bool ModIsEquipped(EquippableModType type) const;
    // Neither checks the capacity: callers ask HasFreeSlotToEquipMod first.
    void EquipMod(EquippableModType type);
    void UnequipMod(EquippableModType type);
    int EquippableModCapacity() const;
    bool HasFreeSlotToEquipMod() const;

    // ---- Levels -----------------------------------------------------------------------------
    bool IsLevelComplete(LevelSetIdentifier set, int key);
    void SetLevelComplete(LevelSetIdentifier set, int key);
    int GetDeathsForLevel(LevelSetIdentifier set, int key);
    void SetDeathsForLevel(LevelSetIdentifier set, int key, int deaths);
    void AddDeathForLevel(LevelSetIdentifier set, int key);
    bool GetHasReceivedLevelReward(LevelSetIdentifier set, int key);
    void SetHasReceivedLevelReward(LevelSetIdentifier set, int key, bool value);
    // Clears the reward flag of every level of every authored set.
    void ResetAllLevelRewards();
    int GetHighestLevelUnlockedForSet(LevelSetIdentifier set) const;
    // Never lowers the stored value.
    void SetHighestLevelUnlockedForSet(LevelSetIdentifier set, int level);

    // The first-start and upgrade steps: every release step past the record's own, in order.
    void ApplyDataUpdates(ReleaseDate target);

    // ---- Save and load ----------------------------------------------------------------------
    // Each returns a task for the caller to run to completion (co_await it). At most one outer
    // operation (local or cloud) runs at a time; a local one asked for meanwhile is ignored with
    // a warning, a cloud one waits for a while first.
    engine::Task SaveLocal();
    engine::Task LoadLocal();
    engine::Task SaveCloud();
    // `onComplete` (may be empty) runs after a cloud load that found a back end.
    engine::Task LoadCloud(std::function<void()> onComplete = {});
    // The inner operations, shared by the outer ones and the migration.
    engine::Task SaveWithStrategy(StorageStrategy& strategy);
    engine::Task LoadWithStrategy(StorageStrategy& strategy);
    // Writes the record to the local file at once, whatever else is running: for quitting, when
    // no later frame will finish a task. False when nothing was written.
    bool SaveLocalNow();

    // Runs inside every load: takes over version-1 data still announced by the preferences.
    engine::Task MigrationCheck();
    engine::Task MigrateDataV1ToV2();

    CurrentSaveOperation SaveLoadOperationInProgress() const { return saveLoadOperationInProgress; }
    bool IsSaveInProgress() const { return isSaveInProgress; }
    bool IsLoadInProgress() const { return isLoadInProgress; }
    StorageStrategy& LocalStorage() { return *localStorageStrategy; }
    // Tests put a slow or failing back end in place of the file.
    void SetLocalStorageStrategy(std::unique_ptr<StorageStrategy> strategy)
    {
        localStorageStrategy = std::move(strategy);
    }
    StorageStrategy* CloudStorageStrategy() const { return cloudStorageStrategy.get(); }
    void SetCloudStorageStrategy(std::shared_ptr<StorageStrategy> strategy)
    {
        cloudStorageStrategy = std::move(strategy);
    }

protected:
    // Raises Loaded, then the balance, recording and item events so every listener refreshes.
    virtual void OnLoaded();

private:
    DataStore& Record();
    const DataStore& Record() const;
    LevelStats& LevelRecord(LevelSetIdentifier set, int key);
    const LevelStats* FindLevelRecord(LevelSetIdentifier set, int key);

    // Hands the record to the local back end's immediate write when it has one; false, with the
    // record untouched, when it has not. The answer goes through OnSaveComplete as a task's would.
    bool SaveLocalAtOnce();
    void OnSaveComplete(const StorageStrategy& strategy, StorageRequestState state, const std::string& message);
    void OnLoadComplete(StorageStrategy& strategy, StorageRequestState state, const std::string& text);
    void SettleOwedCurrency();
    // Waits, in unpaused game time, for the running operation to end; false when `timeout`
    // passed first.
    engine::Task WaitForIdle(float timeout, bool& idle);

    engine::Preferences& preferences_;
    std::shared_ptr<DataStore> data_;
    engine::Event<SaveState&> loaded_;

    CurrentSaveOperation saveLoadOperationInProgress = CurrentSaveOperation::None;
    bool isSaveInProgress = false;
    bool isLoadInProgress = false;
    std::unique_ptr<StorageStrategy> localStorageStrategy;
    std::shared_ptr<StorageStrategy> cloudStorageStrategy;
    // The outcome of the last save through any back end.
    bool lastSaveSucceeded_ = false;
    // A migrated record could not be written: the version-1 marker stays until a local save works.
    bool legacyMarkerClearPending_ = false;
    double timePlayedCarryMS_ = 0; // the part of a millisecond not yet in TimePlayedMS
};
