// SaveState's save and load operations: the tasks that move the record through a back end.
#include "save/SaveState.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "save/DataStoreJson.h"
#include "save/LegacyDataMigration.h"
#include "save/SaturatingMath.h"
#include "world/LevelSet.h"

#include <nlohmann/json.hpp>

namespace {

// Undoes a flag when a task is stopped half-way (its owner disabled or destroyed), so that one
// abandoned operation never blocks every later one. Finish() undoes it on the normal path.
class UndoUnlessFinished {
public:
    explicit UndoUnlessFinished(std::function<void()> undo) : undo_(std::move(undo)) {}
    UndoUnlessFinished(const UndoUnlessFinished&) = delete;
    UndoUnlessFinished& operator=(const UndoUnlessFinished&) = delete;
    ~UndoUnlessFinished()
    {
        if (undo_)
            undo_();
    }
    void Finish()
    {
        auto undo = std::move(undo_);
        undo_ = nullptr;
        undo();
    }

private:
    std::function<void()> undo_;
};

// A back end's answer may come frames later, or after the waiting task was stopped; it is
// dropped then.
struct PendingAnswer {
    bool answered = false;
    bool abandoned = false;
};

using AnswerHandler = std::function<void(StorageRequestState, const std::string&)>;

// The back end's callback: notes that the answer came and hands it on, unless nobody waits.
AnswerHandler Answering(const std::shared_ptr<PendingAnswer>& answer, AnswerHandler handle)
{
    return [answer, handle = std::move(handle)](StorageRequestState state, const std::string& text) {
        if (answer->abandoned)
            return;
        answer->answered = true;
        handle(state, text);
    };
}

engine::Task WaitForAnswer(std::shared_ptr<PendingAnswer> answer)
{
    while (!answer->answered)
        co_await engine::NextFrame();
}

} // namespace

// ---- Inner operations -----------------------------------------------------------------------

engine::Task SaveState::SaveWithStrategy(StorageStrategy& strategy)
{
    if (isSaveInProgress) {
        engine::Log::Warning("SaveLocal already inprogress, SaveLocal call ignored");
        co_return;
    }
    lastSaveSucceeded_ = false;
    if (!data_) {
        // Writing "no record" would wipe the player's file before it was ever read.
        engine::Log::Warning("[SaveState] No record loaded yet, save skipped");
        co_return;
    }
    isSaveInProgress = true;
    auto answer = std::make_shared<PendingAnswer>();
    UndoUnlessFinished clear([this, answer] {
        answer->abandoned = true;
        isSaveInProgress = false;
    });

    data_->SavedAt = DateTime::UtcNow();
    std::string json = DataStoreJson::Write(*data_);
    // Named, not a temporary of the co_await expression: GCC 12 mishandles captured temporaries there.
    engine::Task saving =
        strategy.Save(std::move(json), Answering(answer, [this, &strategy](auto state, const auto& message) {
                          OnSaveComplete(strategy, state, message);
                      }));
    co_await saving;
    co_await WaitForAnswer(answer);
    clear.Finish();
}

void SaveState::OnSaveComplete(const StorageStrategy& strategy, StorageRequestState state, const std::string& message)
{
    if (state == StorageRequestState::Failure) {
        engine::Log::Error(std::string("Attempt to save using ") + strategy.ClassName() + " failed: " + message);
        if (data_)
            data_->SavedAt = DateTime::MinValue();
        return;
    }
    engine::Log::Info(std::string("Saved using ") + strategy.ClassName());
    lastSaveSucceeded_ = true;
    if (legacyMarkerClearPending_ && &strategy == localStorageStrategy.get()) {
        legacyMarkerClearPending_ = false;
        preferences_.SetInt(LegacyDataMigration::VERSION_KEY, 0);
    }
}

engine::Task SaveState::LoadWithStrategy(StorageStrategy& strategy)
{
    engine::Log::Info(std::string("[SaveState] LoadWithStrategy ") + strategy.ClassName());
    if (isLoadInProgress) {
        engine::Log::Warning("Load already inprogress, Load call ignored");
        co_return;
    }
    isLoadInProgress = true;
    auto answer = std::make_shared<PendingAnswer>();
    UndoUnlessFinished clear([this, answer] {
        answer->abandoned = true;
        isLoadInProgress = false;
    });

    co_await MigrationCheck();
    engine::Task loading = strategy.Load(
        Answering(answer, [this, &strategy](auto state, const auto& text) { OnLoadComplete(strategy, state, text); }));
    co_await loading;
    co_await WaitForAnswer(answer);

    if (!data_) {
        engine::Log::Info("No save found, creating new save.");
        CreateNewDefaultDataStore();
    }
    SettleOwedCurrency();
    clear.Finish();
}

void SaveState::OnLoadComplete(StorageStrategy& strategy, StorageRequestState state, const std::string& text)
{
    if (state == StorageRequestState::Failure) {
        engine::Log::Error("Error loading data: '" + text + "' using Strategy " + strategy.ClassName());
        return;
    }
    std::optional<DataStore> record;
    try {
        record = DataStoreJson::Read(text);
    } catch (const std::exception& e) {
        engine::Log::Error("Load succeeded but data could not be deserialised correctly.");
        engine::Log::Error(e.what());
    }
    if (!record) {
        engine::Log::Error("Load succeeded but data was null");
        strategy.KeepUnreadableCopy();
        return;
    }
    SetDataStore(std::make_shared<DataStore>(std::move(*record)));
    engine::Log::Info("Loaded data Success");
}

void SaveState::SettleOwedCurrency()
{
    const int owed = Record().OwedCurrencyBalance;
    if (owed <= 0)
        return;
    SetCurrencyBalance(SaturatingAdd(Record().CurrencyBalance, owed));
    SetOwedCurrencyBalance(0);
}

// ---- Local operations -----------------------------------------------------------------------

engine::Task SaveState::SaveLocal()
{
    if (saveLoadOperationInProgress != CurrentSaveOperation::None) {
        engine::Log::Warning("Operation already inprogress, SaveLocal call ignored");
        co_return;
    }
    saveLoadOperationInProgress = CurrentSaveOperation::Save;
    UndoUnlessFinished idle([this] { saveLoadOperationInProgress = CurrentSaveOperation::None; });
    co_await SaveWithStrategy(*localStorageStrategy);
    idle.Finish();
}

engine::Task SaveState::LoadLocal()
{
    engine::Log::Info("[SaveState] LoadLocal()");
    if (saveLoadOperationInProgress != CurrentSaveOperation::None) {
        engine::Log::Warning("Operation already inprogress, load call ignored");
        co_return;
    }
    saveLoadOperationInProgress = CurrentSaveOperation::Load;
    UndoUnlessFinished idle([this] { saveLoadOperationInProgress = CurrentSaveOperation::None; });
    co_await LoadWithStrategy(*localStorageStrategy);
    idle.Finish();
}

bool SaveState::SaveLocalNow()
{
    if (!data_) {
        engine::Log::Warning("[SaveState] No record loaded yet, save skipped");
        return false;
    }
    if (!SaveLocalAtOnce()) {
        engine::Log::Warning(std::string("[SaveState] ") + localStorageStrategy->ClassName() + " cannot save at once");
        return false;
    }
    return lastSaveSucceeded_;
}

bool SaveState::SaveLocalAtOnce()
{
    const DateTime savedBefore = data_->SavedAt;
    data_->SavedAt = DateTime::UtcNow();
    auto result = localStorageStrategy->SaveNow(DataStoreJson::Write(*data_));
    if (!result) {
        data_->SavedAt = savedBefore;
        return false;
    }
    lastSaveSucceeded_ = false;
    OnSaveComplete(*localStorageStrategy, result->state, result->text);
    return true;
}

// ---- Cloud operations -----------------------------------------------------------------------

engine::Task SaveState::WaitForIdle(float timeout, bool& idle)
{
    float waited = 0.0f;
    while (saveLoadOperationInProgress != CurrentSaveOperation::None) {
        // Tested before the frame is added: it gives up at the first check past the limit.
        if (waited > timeout) {
            idle = false;
            co_return;
        }
        waited += engine::Engine::Current().time().deltaTime();
        co_await engine::NextFrame();
    }
    idle = true;
}

engine::Task SaveState::SaveCloud()
{
    bool idle = false;
    co_await WaitForIdle(SAVE_OPERATION_TIMEOUT, idle);
    if (!idle) {
        engine::Log::Warning("SaveCloud call timed out, another save/load operation is still in progress");
        co_return;
    }
    saveLoadOperationInProgress = CurrentSaveOperation::Save;
    UndoUnlessFinished idleAgain([this] { saveLoadOperationInProgress = CurrentSaveOperation::None; });
    if (std::shared_ptr<StorageStrategy> cloud = cloudStorageStrategy)
        co_await SaveWithStrategy(*cloud);
    else
        engine::Log::Info("Cloud save skipped as no Cloud save strategy specified.");
    idleAgain.Finish();
}

engine::Task SaveState::LoadCloud(std::function<void()> onComplete)
{
    engine::Log::Info("[SaveState] LoadCloud()");
    bool idle = false;
    co_await WaitForIdle(LOAD_OPERATION_TIMEOUT, idle);
    if (!idle) {
        engine::Log::Warning("LoadCloud call timed out, another save/load operation is still in progress");
        co_return;
    }
    saveLoadOperationInProgress = CurrentSaveOperation::Load;
    UndoUnlessFinished idleAgain([this] { saveLoadOperationInProgress = CurrentSaveOperation::None; });
    if (std::shared_ptr<StorageStrategy> cloud = cloudStorageStrategy) {
        co_await LoadWithStrategy(*cloud);
        idleAgain.Finish();
        if (onComplete)
            onComplete();
        // What came from the cloud replaces the local file too.
        co_await SaveLocal();
        co_return;
    }
    engine::Log::Error(
        "Attempted to load cloud save without setting DataStore.CloudStorageStrategy to a valid CloudStorageStrategy");
    if (!data_) {
        engine::Log::Warning("Cloud load attempted before local load");
        CreateNewDefaultDataStore();
    }
    idleAgain.Finish();
}

// ---- Version-1 data -------------------------------------------------------------------------

engine::Task SaveState::MigrationCheck()
{
    const int version = preferences_.GetInt(LegacyDataMigration::VERSION_KEY, 0);
    if (version == 0)
        co_return;
    engine::Log::Info("Migration from player prefs needed");
    if (version != 1) {
        engine::Log::Error("Unknown PlayerPrefs based version '" + std::to_string(version) + "', data reset.");
        preferences_.SetInt(LegacyDataMigration::VERSION_KEY, 0);
        co_return;
    }
    // The old entries are the only copy until the migrated record is on disk: the marker is
    // cleared by the first local save that succeeds, this one or a later one.
    legacyMarkerClearPending_ = true;
    co_await MigrateDataV1ToV2();
    if (!lastSaveSucceeded_)
        engine::Log::Warning("[SaveState] Migrated record not written; version-1 data kept until a save succeeds");
}

engine::Task SaveState::MigrateDataV1ToV2()
{
    engine::Log::Info("Migrating from player prefs (version 1) to data store (version 2)");
    SetDataStore(
        std::make_shared<DataStore>(LegacyDataMigration::ReadVersion1(preferences_, LevelSet::GetAllLevelSets())));
    // Written at once when the back end can: the start-up load then ends in its first step like
    // every other, instead of on whichever frame the disk finishes (a headless run could end, or a
    // replay drift, before that).
    if (SaveLocalAtOnce())
        co_return;
    co_await SaveWithStrategy(*localStorageStrategy);
}
