#pragma once

#include "economy/CosmeticEnums.h"
#include "economy/EquippableModType.h"
#include "platform/Event.h"
#include "save/DataStore.h"
#include <filesystem>

#include <cstdint>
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
    static constexpr const char* LEGACY_VERSION_KEY = "save-system-version";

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

protected:
    // Raises Loaded, then the balance, recording and item events so every listener refreshes.
    virtual void OnLoaded();

private:
    DataStore& Record();
    const DataStore& Record() const;
    LevelStats& LevelRecord(LevelSetIdentifier set, int key);
    const LevelStats* FindLevelRecord(LevelSetIdentifier set, int key);

    engine::Preferences& preferences_;
    std::shared_ptr<DataStore> data_;
    engine::Event<SaveState&> loaded_;
};
