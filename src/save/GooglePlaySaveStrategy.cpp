/*
 * Stores the record's text in a saved game of Google Play and reads it back. Load and Save first
 * get the game open, then set a busy state, hand the cloud a callback and wait frame by frame
 * until that callback changes the state or the time runs out. The state thus serves both as
 * progress mark and as lock: a call that finds a read or write running fails. Callbacks for the
 * cloud pass through Current, which drops those that come after a timeout or after the object is
 * gone.
 */
#include "save/GooglePlaySaveStrategy.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "save/CloudRecordCheck.h"
#include "save/CloudSyncController.h"

#include <nlohmann/json.hpp>
#include <array>
#include <chrono>

using engine::Log;
using engine::SavedGameRequestStatus;

namespace {

// Remembers that the player still has to choose, and forgets it once they have.
class TrackingResolver : public engine::SavedGameConflictResolver {
public:
    TrackingResolver(std::shared_ptr<engine::SavedGameConflictResolver> inner, std::function<void()> chosen)
        : inner_(std::move(inner)), chosen_(std::move(chosen))
    {}
    void ChooseMetadata(const engine::SavedGameHandle& game) override
    {
        // Emptied before the call, so chosen runs at most once. It runs ahead of the inner
        // resolver because a further conflict raised from there would set the pending mark again,
        // and clearing it afterwards would lose it.
        if (auto chosen = std::exchange(chosen_, nullptr))
            chosen();
        inner_->ChooseMetadata(game);
    }
    void Abandon() override
    {
        if (auto chosen = std::exchange(chosen_, nullptr))
            chosen();
        inner_->Abandon();
    }

private:
    std::shared_ptr<engine::SavedGameConflictResolver> inner_;
    std::function<void()> chosen_;
};

// The played time the saved game is labelled with, read from the record being stored.
std::chrono::milliseconds PlayedTime(const std::string& json)
{
    // With exceptions off, malformed text yields a discarded value, which is no object, so the
    // label falls back to zero, as it does for a missing or fractional TimePlayedMS.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object())
        return std::chrono::milliseconds(0);
    const auto played = document.find("TimePlayedMS");
    return std::chrono::milliseconds(
        played != document.end() && played->is_number_integer() ? played->get<std::int64_t>() : 0);
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

GooglePlaySaveStrategy::GooglePlaySaveStrategy(engine::SavedGameCloud& cloud,
                                               engine::SavedGameCloud::ConflictCallback conflictResolver)
    : cloud_(cloud), conflictResolver(std::move(conflictResolver))
{}

GooglePlaySaveStrategy::~GooglePlaySaveStrategy() = default;

// tm counts months from 0 and years from 1900, so tm_mon 3 with tm_year 118 reads "Apr" and 2018.
std::string GooglePlaySaveStrategy::Description(std::tm localTime)
{
    static constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "Cloud Save - %s %d, %04d - %02d:%02d:%02d", MONTHS[localTime.tm_mon % 12],
                  localTime.tm_mday, localTime.tm_year + 1900, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
    return text;
}

// Wraps a callback so that it runs only while this object lives and the request it was made for is
// still the current one. The number is copied now and compared on arrival; WaitWhile raises it on
// a timeout. The auto return type requires this definition to stand above its uses.
template <typename F> auto GooglePlaySaveStrategy::Current(F handle)
{
    return [this, alive = std::weak_ptr<int>(alive_), request = request_, handle = std::move(handle)](auto&&... args) {
        // The lifetime test must come first: request_ is read through this.
        if (alive.expired() || request != request_)
            return;
        handle(std::forward<decltype(args)>(args)...);
    };
}

// The cloud is asked as well, since it may have closed the game while state still says open.
bool GooglePlaySaveStrategy::IsFileOpen() const
{
    return state == FileAccessState::FileOpen && currentOpenFile && cloud_.IsOpen(currentOpenFile);
}

// Waits until a callback moves state away from busy. If the callback already ran during the cloud
// call, the loop is skipped and answered is true; on a timeout the game is closed here, so the
// next call starts afresh.
engine::Task GooglePlaySaveStrategy::WaitWhile(FileAccessState busy, bool& answered)
{
    float waited = 0.0f;
    while (state == busy) {
        if (waited > SERVICE_ANSWER_TIMEOUT) {
            answered = false;
            ++request_; // whatever still comes for this request is too late
            state = FileAccessState::FileClosed;
            currentOpenFile = nullptr;
            co_return;
        }
        // The clock stands still while the player settles a conflict, so a slow choice does not
        // count as a silent service.
        if (!conflictPending_)
            waited += engine::Engine::Current().time().unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    answered = true;
}

engine::SavedGameCloud::ConflictCallback GooglePlaySaveStrategy::TrackedResolver()
{
    return Current([this](std::shared_ptr<engine::SavedGameConflictResolver> resolver, engine::SavedGameHandle original,
                          engine::Bytes originalData, engine::SavedGameHandle unmerged, engine::Bytes unmergedData) {
        conflictPending_ = true;
        // The resolver may outlive this object, so its callback checks alive_ again before
        // touching the mark. Until the player's choice passes through it, the timeout stays
        // suspended.
        auto tracked =
            std::make_shared<TrackingResolver>(std::move(resolver), [this, alive = std::weak_ptr<int>(alive_)] {
                if (!alive.expired())
                    conflictPending_ = false;
            });
        conflictResolver(std::move(tracked), std::move(original), std::move(originalData), std::move(unmerged),
                         std::move(unmergedData));
    });
}

engine::Task GooglePlaySaveStrategy::OpenSavedGame()
{
    // Set before the cloud call: a callback that answers at once must not have its result
    // overwritten.
    state = FileAccessState::OpeningFile;
    Log::Info("[GooglePlaySaveStrategy] Opening Save");
    auto opened =
        Current([this](SavedGameRequestStatus status, engine::SavedGameHandle game) { OnOpened(status, game); });
    // Without a resolver the copy with the longest played time wins, which is the label Save
    // attaches to each commit.
    if (conflictResolver)
        cloud_.OpenWithManualConflictResolution(SAVE_NAME, engine::DataSource::ReadNetworkOnly, TrackedResolver(),
                                                std::move(opened));
    else
        cloud_.OpenWithAutomaticConflictResolution(SAVE_NAME, engine::DataSource::ReadNetworkOnly,
                                                   engine::ConflictResolutionStrategy::UseLongestPlaytime,
                                                   std::move(opened));
    bool answered = false;
    co_await WaitWhile(FileAccessState::OpeningFile, answered);
    // A mark left standing would stop the timeout clock of the read or commit that follows.
    conflictPending_ = false;
    if (!answered)
        Log::Error(std::string("[GooglePlaySaveStrategy] Error opening google play save: ") +
                   engine::ToString(SavedGameRequestStatus::TimeoutError));
}

void GooglePlaySaveStrategy::OnOpened(SavedGameRequestStatus status, engine::SavedGameHandle game)
{
    if (status == SavedGameRequestStatus::Success) {
        currentOpenFile = std::move(game);
        state = FileAccessState::FileOpen;
        Log::Info("[GooglePlaySaveStrategy] Save opened OK");
        return;
    }
    state = FileAccessState::FileClosed;
    currentOpenFile = nullptr;
    Log::Info(std::string("[GooglePlaySaveStrategy] Error opening google play save: ") + engine::ToString(status));
}

// Reports no result itself; callers ask IsFileOpen afterwards. A read or write in progress returns
// at once, so a Save during a Load fails that test and reports Failure while the Load carries on.
engine::Task GooglePlaySaveStrategy::TryOpenFile()
{
    for (;;) {
        switch (state) {
        case FileAccessState::FileClosed: co_await OpenSavedGame(); co_return;
        // Another call is already opening the game; wait a frame and judge the new state rather
        // than open twice.
        case FileAccessState::OpeningFile: co_await engine::NextFrame(); continue;
        case FileAccessState::FileOpen:
            if (!(currentOpenFile && cloud_.IsOpen(currentOpenFile))) {
                Log::Error("File open status set and file available but file is closed, attempting to .");
                co_await OpenSavedGame();
            }
            co_return;
        case FileAccessState::WritingToFile:
            Log::Error("Attempted to load from cloud while saving to cloud.");
            co_return;
        case FileAccessState::ReadingFromFile: Log::Error("Load attempt is already in progress."); co_return;
        }
        Log::Error("Unknown file state during load.");
        co_return;
    }
}

engine::Task GooglePlaySaveStrategy::Load(LoadCallback onLoadComplete)
{
    co_await TryOpenFile();
    if (!IsFileOpen()) {
        onLoadComplete(StorageRequestState::Failure, "Opening file for loading failed, cloud save not loaded.");
        co_return;
    }
    Log::Info("[GooglePlaySaveStrategy] Load Start");
    state = FileAccessState::ReadingFromFile;
    cloud_.ReadBinaryData(currentOpenFile,
                          Current([this, onLoadComplete](SavedGameRequestStatus status, const engine::Bytes& bytes) {
                              OnRead(status, bytes, onLoadComplete);
                          }));
    bool answered = false;
    co_await WaitWhile(FileAccessState::ReadingFromFile, answered);
    // When an answer came, OnRead has already called onLoadComplete, so only the timeout is
    // reported here.
    if (!answered) {
        onLoadComplete(StorageRequestState::Failure, std::string("Error reading google play save data: ") +
                                                         engine::ToString(SavedGameRequestStatus::TimeoutError));
        Log::Info("[GooglePlaySaveStrategy] Load FAILED");
        CloudSyncController::ShowCloudSyncAlert("cloud_fail");
    }
}

void GooglePlaySaveStrategy::OnRead(SavedGameRequestStatus status, const engine::Bytes& bytes,
                                    const LoadCallback& onLoadComplete)
{
    // Closed before onLoadComplete runs, so that a callback which starts another load or save
    // finds the state free.
    state = FileAccessState::FileClosed;
    currentOpenFile = nullptr;
    if (status != SavedGameRequestStatus::Success) {
        onLoadComplete(StorageRequestState::Failure,
                       std::string("Error reading google play save data: ") + engine::ToString(status));
        Log::Info("[GooglePlaySaveStrategy] Load FAILED");
        CloudSyncController::ShowCloudSyncAlert("cloud_fail");
        return;
    }
    const std::string text = engine::ToText(bytes);
    if (auto refusal = CloudRecordCheck::Check(text)) {
        // What is not a record of this game never reaches the record in memory.
        onLoadComplete(StorageRequestState::Failure, refusal->message);
        Log::Info("[GooglePlaySaveStrategy] Load FAILED");
        CloudSyncController::ShowCloudSyncAlert(refusal->alertKey);
        return;
    }
    onLoadComplete(StorageRequestState::Success, text);
    Log::Info("[GooglePlaySaveStrategy] Load OK");
    CloudSyncController::ShowCloudSyncAlert("cloud_load_success");
}

// jsonData is taken by value because the coroutine keeps using it after suspending, when the
// caller's string may be gone.
engine::Task GooglePlaySaveStrategy::Save(std::string jsonData, SaveCallback onSaveComplete)
{
    co_await TryOpenFile();
    if (!IsFileOpen()) {
        onSaveComplete(StorageRequestState::Failure, "Opening file for saving failed, cloud save not performed.");
        co_return;
    }
    state = FileAccessState::WritingToFile;
    engine::SavedGameMetadataUpdate update;
    update.playedTime = PlayedTime(jsonData);
    update.description = Description(LocalNow());
    Log::Info("[GooglePlaySaveStrategy] Save pre-commit");
    cloud_.CommitUpdate(currentOpenFile, update, engine::ToBytes(jsonData),
                        Current([this, onSaveComplete](SavedGameRequestStatus status, const engine::SavedGameHandle&) {
                            OnCommitted(status, onSaveComplete);
                        }));
    bool answered = false;
    co_await WaitWhile(FileAccessState::WritingToFile, answered);
    // A timeout takes the same path as a refused commit. The late answer, if one comes, is dropped
    // by Current, so onSaveComplete is not called twice.
    if (!answered)
        OnCommitted(SavedGameRequestStatus::TimeoutError, onSaveComplete);
}

void GooglePlaySaveStrategy::OnCommitted(SavedGameRequestStatus status, const SaveCallback& onSaveComplete)
{
    currentOpenFile = nullptr;
    state = FileAccessState::FileClosed;
    if (status == SavedGameRequestStatus::Success) {
        onSaveComplete(StorageRequestState::Success, "");
        Log::Info("[GooglePlaySaveStrategy] Save commit OK");
        CloudSyncController::ShowCloudSyncAlert("cloud_save_success");
        return;
    }
    onSaveComplete(StorageRequestState::Failure, std::string("Commit failed with status ") + engine::ToString(status));
    Log::Info("[GooglePlaySaveStrategy] Save commit FAILED");
    CloudSyncController::ShowCloudSyncAlert("cloud_fail");
}
