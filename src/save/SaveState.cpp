/*
 * Gives typed access to the player's record and tells the rest of the game when it changes.
 * Accessors for recorded values go through Record(), which throws until a record has been
 * installed, and setters with listeners store the value first and raise the event afterwards.
 * SetDataStore swaps in a whole record, after which OnLoaded sends the current values to the
 * listeners. Changes to the record stay in memory until a save operation writes them out, while
 * the language goes to the preferences instead.
 */
#include "save/SaveState.h"

#include "economy/CosmeticCatalogue.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "save/LocalStorageStrategy.h"
#include "save/SaturatingMath.h"
#include "shared/BasicCosmetics.h"
#include "world/LevelSet.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The catalogue's type of an item id; throws for an id the catalogue does not have.
CosmeticType CosmeticTypeOf(int id) { return CosmeticCatalogue::GetItemFromId(id).Type; }

// Whether a listed id is of the type; an id the catalogue no longer has matches nothing, so a
// stale entry in a stored list never breaks the menus.
bool IsOfType(int id, CosmeticType type)
{
    const CosmeticItem* item = CosmeticCatalogue::FindItem(id);
    return item && item->Type == type;
}

void DispatchCurrencyBalanceUpdated(int newBalance, int changeInBalance)
{
    Tallowby::Missions::MissionController::DispatchMissionEvent(
        Tallowby::Missions::MissionEvent_CurrencyBalanceUpdated(newBalance, changeInBalance));
}

// float to int the way the record's arithmetic always did it, without leaving the int range.
int TruncateToInt(float value)
{
    // Converting a NaN, infinite or out-of-range float to int is undefined behaviour, so these
    // cases are settled before the cast. Either infinity gives 0 here, not one of the int limits.
    if (!std::isfinite(value))
        return 0;
    // As a float this literal rounds up to 2147483648, one past the largest int, so the comparison
    // has to include equality. The next float below it, 2147483520, fits and goes on to the cast.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    // The cast drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<int>(value);
}

} // namespace

// Only a reference to the preferences is kept, so they must outlive this object. data_ starts
// empty, and reading a recorded value throws until SetDataStore has installed a record.
SaveState::SaveState(engine::Preferences& preferences, const std::filesystem::path& dataFolder)
    : preferences_(preferences), localStorageStrategy(std::make_unique<LocalStorageStrategy>(dataFolder))
{}

SaveState::~SaveState() = default;

DataStore& SaveState::Record()
{
    if (!data_)
        throw std::logic_error("[SaveState] the record was read before the first load");
    return *data_;
}

// Shares the null check with the non-const overload. The cast is sound because that overload
// changes nothing and the result becomes const again on return.
const DataStore& SaveState::Record() const { return const_cast<SaveState*>(this)->Record(); }

// ---- The record -----------------------------------------------------------------------------

void SaveState::SetDataStore(std::shared_ptr<DataStore> storeToUse)
{
    if (!storeToUse) {
        engine::Log::Warning("Attempt to set data store to null ignored");
        return;
    }
    // Compares pointers, not contents: an equal copy is still installed and announced, while the
    // same object returns without OnLoaded. Code that edits the current record through Data()
    // therefore cannot use this call to notify listeners.
    if (storeToUse == data_)
        return;
    // Listeners that held on to parts of the old record (the missions hold their progress) can
    // still let go of it while they are told about the new one.
    std::shared_ptr<DataStore> previous = std::exchange(data_, std::move(storeToUse));
    OnLoaded();
}

void SaveState::CreateNewDefaultDataStore()
{
    // Must come first, since the calls below write through Record(). Handlers of the loaded event
    // thus run before the starting items are added and learn of them through the item events.
    SetDataStore(std::make_shared<DataStore>());
    using Basic = BasicCosmetics;
    for (int id : {Basic::DEFAULT_SKIN, Basic::FEMALE_SKIN, Basic::NO_ACCESSORY, Basic::DEFAULT_PLAYER_EFFECT})
        AddCosmeticItemToInventory(id);
    // The second skin is owned but not equipped, so it is the one starting item listed as unseen.
    AddCosmeticItemToUnseenItems(Basic::FEMALE_SKIN);
    for (int id : {Basic::DEFAULT_SKIN, Basic::NO_ACCESSORY, Basic::DEFAULT_PLAYER_EFFECT})
        EquipCosmeticItem(id);
}

void SaveState::OnLoaded()
{
    loaded_.Invoke(*this);
    // Fetched after the loaded handlers have run, because one of them may install another record;
    // a reference taken earlier would still point at the old one.
    const DataStore& record = Record();
    OnCurrencyBalanceUpdated.Invoke(record.CurrencyBalance);
    OnRecordingEnabledUpdated.Invoke(record.IsRecordingEnabled);
    OnOwnedItemsUpdated.Invoke();
    OnEquippedItemsUpdated.Invoke(record.EquippedCosmeticItems);
    OnUnseenItemsUpdated.Invoke(record.UnseenCosmeticItems);
}

engine::Event<SaveState&>::Subscription SaveState::SubscribeLoaded(std::function<void(SaveState&)> handler)
{
    return loaded_.Subscribe(std::move(handler));
}

engine::Event<SaveState&>::Id SaveState::AddLoadedHandler(std::function<void(SaveState&)> handler)
{
    return loaded_.Add(std::move(handler));
}

void SaveState::RemoveLoadedHandler(engine::Event<SaveState&>::Id id) { loaded_.Remove(id); }

// ---- Currency -------------------------------------------------------------------------------

int SaveState::CurrencyBalance() const { return Record().CurrencyBalance; }

void SaveState::SetCurrencyBalance(int value)
{
    // Read before the new value is stored, because the missions also receive the change: going
    // from 100 to 70 sends 70 and -30. The subtraction saturates since the difference of two ints
    // can leave the int range.
    const int previous = Record().CurrencyBalance;
    Record().CurrencyBalance = value;
    OnCurrencyBalanceUpdated.Invoke(value);
    DispatchCurrencyBalanceUpdated(value, SaturatingSubtract(value, previous));
}

bool SaveState::CanAfford(int amount)
{
    // A balance equal to the amount is enough: 50 covers 50. A refusal raises an event, so even a
    // call made only to ask is noticed by the listeners.
    if (Record().CurrencyBalance >= amount)
        return true;
    OnCurrencyBalanceDeclined.Invoke();
    return false;
}

int SaveState::OwedCurrencyBalance() const { return Record().OwedCurrencyBalance; }
void SaveState::SetOwedCurrencyBalance(int value) { Record().OwedCurrencyBalance = value; }

// ---- Plain values ---------------------------------------------------------------------------

int SaveState::HighScore() const { return Record().Highscore; }
void SaveState::SetHighScore(int value) { Record().Highscore = value; }
int SaveState::NextHintToShow() const { return Record().NextHintToShow; }
void SaveState::SetNextHintToShow(int value) { Record().NextHintToShow = value; }
bool SaveState::IsMuted() const { return Record().IsMuted; }
void SaveState::SetIsMuted(bool value) { Record().IsMuted = value; }
bool SaveState::IsRecordingEnabled() const { return Record().IsRecordingEnabled; }

void SaveState::SetIsRecordingEnabled(bool value)
{
    Record().IsRecordingEnabled = value;
    // Raised even when the value is the same as before, so listeners must accept repeats.
    OnRecordingEnabledUpdated.Invoke(value);
}

int SaveState::NumGamesPlayed() const { return Record().NumGamesPlayed; }
void SaveState::SetNumGamesPlayed(int value) { Record().NumGamesPlayed = value; }
bool SaveState::HasClaimedFacebookReward() const { return Record().HasClaimedFacebookReward; }
void SaveState::SetHasClaimedFacebookReward(bool value) { Record().HasClaimedFacebookReward = value; }
bool SaveState::HasClaimedDailyRewardToday() const { return Record().HasClaimedDailyRewardToday; }
void SaveState::SetHasClaimedDailyRewardToday(bool value) { Record().HasClaimedDailyRewardToday = value; }
int SaveState::ConsecutiveLoginDays() const { return Record().ConsecutiveLoginDays; }
void SaveState::SetConsecutiveLoginDays(int value) { Record().ConsecutiveLoginDays = value; }
DateTime SaveState::LastLoginDate() const { return Record().LastLoginDate; }
void SaveState::SetLastLoginDate(DateTime value) { Record().LastLoginDate = value; }
ReleaseDate SaveState::LastAppliedUpdateReleaseDate() const { return Record().LastAppliedUpdateReleaseDate; }
void SaveState::SetLastAppliedUpdateReleaseDate(ReleaseDate value) { Record().LastAppliedUpdateReleaseDate = value; }

// ---- Derived values -------------------------------------------------------------------------

bool SaveState::HasClaimedCurrentFeaturedGameReward() const
{
    return Record().ClaimedFeatureRewards.count(FEATURED_GAME_REWARD_KEY) != 0;
}

void SaveState::SetHasClaimedCurrentFeaturedGameReward(bool value)
{
    // The flag is the presence of the key in a set, so claiming or clearing twice has no further
    // effect and entries under other keys are left alone.
    if (value)
        Record().ClaimedFeatureRewards.insert(FEATURED_GAME_REWARD_KEY);
    else
        Record().ClaimedFeatureRewards.erase(FEATURED_GAME_REWARD_KEY);
}

bool SaveState::HasCompletedTutorial() { return IsLevelComplete(LevelSetIdentifier::Classic, 3); }
// Either sign is enough: a player whose high score is still 0 counts as having played once the
// tutorial is complete.
bool SaveState::HasPlayed() { return Record().Highscore > 0 || HasCompletedTutorial(); }
std::int64_t SaveState::LifetimeTimePlayedMS() const { return Record().TimePlayedMS; }

// Whole seconds, rounded down: 59,999 ms gives 59.
int SaveState::LifetimeTimePlayed() const { return TruncateToInt(static_cast<float>(Record().TimePlayedMS) / 1000.0f); }

std::string SaveState::PlayedPretty() const { return Record().PlayedPretty(); }
int SaveState::TotalCurrency() const { return Record().TotalCurrency(); }

void SaveState::AddToTimePlayed(float timeInSeconds)
{
    // Whole milliseconds are stored; the part of one that a frame leaves over is carried to the
    // next, or a 1/60 s frame would count 16 ms and a minute of play lose two seconds.
    const double ms = timePlayedCarryMS_ + static_cast<double>(timeInSeconds) * 1000.0;
    // Two frames of 1/60 s show the carry: the first makes 16.667 ms, stores 16 and keeps 0.667;
    // the second makes 17.333, stores 17 and keeps 0.333.
    const double whole = std::floor(ms);
    timePlayedCarryMS_ = ms - whole;
    Record().TimePlayedMS =
        SaturatingAdd(Record().TimePlayedMS, std::int64_t{TruncateToInt(static_cast<float>(whole))});
}

Tallowby::Missions::MissionSaveData& SaveState::MissionSaveData() { return Record().MissionSaveData; }
// Levels count from 1: no rewards claimed means level 1, and three claimed means level 4.
int SaveState::MissionLevel() const { return SaturatingAdd(Record().MissionSaveData.MissionRewardsClaimed, 1); }

// Does not touch the record, so the language can be read before the first load has finished.
std::string SaveState::Language() const { return preferences_.GetString(LANGUAGE_KEY, DEFAULT_LANGUAGE); }
void SaveState::SetLanguage(const std::string& language) { preferences_.SetString(LANGUAGE_KEY, language); }

// ---- Cosmetic items -------------------------------------------------------------------------

const CosmeticItemList& SaveState::OwnedCosmeticItems() const { return Record().OwnedCosmeticItems; }
const CosmeticItemList& SaveState::UnseenCosmeticItems() const { return Record().UnseenCosmeticItems; }
const CosmeticItemList& SaveState::EquippedCosmeticItems() const { return Record().EquippedCosmeticItems; }
bool SaveState::DoesOwnCosmeticItem(int id) const { return Record().OwnedCosmeticItems.Contains(id); }
// Seen means not on the unseen list, so an id the player does not own also counts as seen.
bool SaveState::HasSeenCosmeticItem(int id) const { return !Record().UnseenCosmeticItems.Contains(id); }

void SaveState::AddCosmeticItemToInventory(int id)
{
    // Appended without looking for an existing entry, so adding an id twice lists it twice.
    Record().OwnedCosmeticItems.itemIds.push_back(id);
    OnOwnedItemsUpdated.Invoke();
}

void SaveState::RemoveCosmeticItemFromInventory(int id)
{
    Record().OwnedCosmeticItems.RemoveFirst(id);
    OnOwnedItemsUpdated.Invoke();
}

void SaveState::AddCosmeticItemToUnseenItems(int id)
{
    Record().UnseenCosmeticItems.itemIds.push_back(id);
    OnUnseenItemsUpdated.Invoke(Record().UnseenCosmeticItems);
}

void SaveState::RemoveCosmeticItemFromUnseenItems(int id)
{
    Record().UnseenCosmeticItems.RemoveFirst(id);
    // Raised whether or not the id was on the list.
    OnUnseenItemsUpdated.Invoke(Record().UnseenCosmeticItems);
}

bool SaveState::HasUnseenItemOfType(CosmeticType type) const
{
    for (int id : Record().UnseenCosmeticItems.itemIds)
        if (IsOfType(id, type))
            return true;
    return false;
}

int SaveState::GetEquippedCosmeticItemByType(CosmeticType type) const
{
    // The first match in list order wins. Ids missing from the catalogue are passed over, so a
    // stale entry is neither returned here nor replaced by EquipCosmeticItem.
    for (int id : Record().EquippedCosmeticItems.itemIds)
        if (IsOfType(id, type))
            return id;
    return 0;
}

void SaveState::EquipCosmeticItem(int id)
{
    // Looked up before anything changes: an id unknown to the catalogue throws here, with the
    // record untouched and no event raised.
    const CosmeticType type = CosmeticTypeOf(id);
    CosmeticItemList& equipped = Record().EquippedCosmeticItems;
    // Keeps one item per type. When the id is already equipped, it is taken out and added again at
    // the end, so no duplicate appears.
    if (int current = GetEquippedCosmeticItemByType(type); current != 0)
        equipped.RemoveFirst(current);
    equipped.itemIds.push_back(id);
    OnEquippedItemsUpdated.Invoke(equipped);
    // The check spares the unseen listeners an event when the item was not on their list.
    if (Record().UnseenCosmeticItems.Contains(id))
        RemoveCosmeticItemFromUnseenItems(id);
}

// ---- Gear mods ------------------------------------------------------------------------------

const EquippableModList& SaveState::OwnedMods() const { return Record().OwnedMods; }
const EquippableModList& SaveState::EquippedMods() const { return Record().EquippedMods; }
void SaveState::AddModToInventory(EquippableModType type)
{
    // The list holds plain ints, so the enum's numeric values are what the record keeps;
    // renumbering them would change the meaning of existing entries. No event is raised here.
    Record().OwnedMods.ModIds.push_back(static_cast<int>(type));
}

bool SaveState::ModIsOwned(EquippableModType type) const
{
    // These four are answered without reading the owned list, so they need no entry in it.
    switch (type) {
    case EquippableModType::DOUBLE_COINS:
    case EquippableModType::MINI_NINJA:
    case EquippableModType::MONKEY_COLLECTOR:
    case EquippableModType::INCREASE_MOD_CAPACITY_1: return true;
    default: return Record().OwnedMods.Contains(type);
    }
}

bool SaveState::ModIsEquipped(EquippableModType type) const { return Record().EquippedMods.Contains(type); }

void SaveState::EquipMod(EquippableModType type)
{
    Record().EquippedMods.ModIds.push_back(static_cast<int>(type));
    OnEquippedModsUpdated.Invoke(Record().EquippedMods);
}

void SaveState::UnequipMod(EquippableModType type)
{
    Record().EquippedMods.RemoveFirst(type);
    OnEquippedModsUpdated.Invoke(Record().EquippedMods);
}

int SaveState::EquippableModCapacity() const
{
    // ModIsOwned answers true for this mod whatever the record holds, so the sum comes to 1 + 1 =
    // 2.
    return DEFAULT_MOD_CAPACITY + (ModIsOwned(EquippableModType::INCREASE_MOD_CAPACITY_1) ? 1 : 0);
}

bool SaveState::HasFreeSlotToEquipMod() const
{
    // With a capacity of 2, one equipped mod leaves a slot free and two do not. The cast keeps the
    // comparison between signed values.
    return static_cast<int>(Record().EquippedMods.ModIds.size()) < EquippableModCapacity();
}

// ---- Levels ---------------------------------------------------------------------------------

LevelStats& SaveState::LevelRecord(LevelSetIdentifier set, int key)
{
    // Finds the level's stats or creates them in one lookup. Only a new entry gets its number
    // filled in; existing stats are returned as they are.
    auto [it, created] = Record().LevelRecordsFor(set).try_emplace(key);
    if (created)
        it->second.LevelNumber = key;
    return it->second;
}

const LevelStats* SaveState::FindLevelRecord(LevelSetIdentifier set, int key)
{
    // Looks up without inserting, so asking about a level never adds stats for it. Callers treat
    // null as not completed, no reward and zero deaths.
    const auto& levels = Record().LevelRecordsFor(set);
    auto it = levels.find(key);
    return it == levels.end() ? nullptr : &it->second;
}

bool SaveState::IsLevelComplete(LevelSetIdentifier set, int key)
{
    const LevelStats* stats = FindLevelRecord(set, key);
    return stats && stats->HasBeenCompleted;
}

void SaveState::SetLevelComplete(LevelSetIdentifier set, int key) { LevelRecord(set, key).HasBeenCompleted = true; }

int SaveState::GetDeathsForLevel(LevelSetIdentifier set, int key)
{
    const LevelStats* stats = FindLevelRecord(set, key);
    return stats ? stats->DeathCount : 0;
}

void SaveState::SetDeathsForLevel(LevelSetIdentifier set, int key, int deaths)
{
    LevelRecord(set, key).DeathCount = deaths;
}

void SaveState::AddDeathForLevel(LevelSetIdentifier set, int key)
{
    // A level without stats reads as 0 deaths, so its first death creates the entry with a count
    // of 1. At the int maximum the count stays put instead of wrapping.
    SetDeathsForLevel(set, key, SaturatingAdd(GetDeathsForLevel(set, key), 1));
}

bool SaveState::GetHasReceivedLevelReward(LevelSetIdentifier set, int key)
{
    const LevelStats* stats = FindLevelRecord(set, key);
    return stats && stats->HasReceivedReward;
}

void SaveState::SetHasReceivedLevelReward(LevelSetIdentifier set, int key, bool value)
{
    // The set is looked up only for the log text. An unknown one just leaves the prefix empty, and
    // the flag is still written.
    const LevelSet* levelSet = LevelSet::GetLevelSet(set);
    const std::string prefix = levelSet ? levelSet->SceneNamePrefix() : std::string();
    engine::Log::Info("[SaveState] SetHasReceivedLevelReward(" + prefix + std::to_string(key) + ", " +
                      (value ? "True" : "False") + ")");
    LevelRecord(set, key).HasReceivedReward = value;
}

void SaveState::ResetAllLevelRewards()
{
    // Runs from 1 up to and including the level count, because reward flags use one-based numbers.
    // Clearing goes through the setter, so levels that had no stats get an entry, and each one
    // writes a log line.
    for (const LevelSet* set : LevelSet::GetAllLevelSets())
        for (int level = 1; level <= set->NumberOfLevels(); ++level)
            SetHasReceivedLevelReward(set->Identifier(), level, false);
}

int SaveState::GetHighestLevelUnlockedForSet(LevelSetIdentifier set) const
{
    const auto& unlocked = Record().HighestLevelUnlocked;
    auto it = unlocked.find(set);
    return it == unlocked.end() ? 0 : it->second;
}

void SaveState::SetHighestLevelUnlockedForSet(LevelSetIdentifier set, int level)
{
    // A set without an entry starts at 0, the same value the getter reports for it. With 5 stored,
    // passing 3 keeps 5 and passing 8 stores 8.
    int& stored = Record().HighestLevelUnlocked[set];
    stored = std::max(stored, level);
}

// ---- Data-update steps ----------------------------------------------------------------------

void SaveState::ApplyDataUpdates(ReleaseDate target)
{
    // Taken once, before any step runs, so each step is judged by the release the record arrived
    // with.
    const auto stored = static_cast<std::int32_t>(LastAppliedUpdateReleaseDate());
    // A step is due when it is later than the stored release and not later than the target. With 5
    // stored and a target of 7, steps 6 and 7 would run, while 5 and 8 would not.
    auto due = [&](ReleaseDate step) {
        return stored < static_cast<std::int32_t>(step) &&
               static_cast<std::int32_t>(step) <= static_cast<std::int32_t>(target);
    };
    if (due(ReleaseDate::MARCH_2018)) {
        SetConsecutiveLoginDays(1);
        ResetAllLevelRewards();
    }
    // Goes through the setter instead of writing the field, so the recording listeners hear of the
    // change.
    if (due(ReleaseDate::MARCH_2018_161))
        SetIsRecordingEnabled(false);
    // APRIL_2018_MISSIONS changes nothing in the record.
    SetLastAppliedUpdateReleaseDate(target);
    engine::Log::Info(std::string("Updating to latest patch : ") + ReleaseDateName(target));
}
