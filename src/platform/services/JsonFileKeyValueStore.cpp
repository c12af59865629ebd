/*
 * Serves reads from an in-memory map and rewrites the whole file on each set. The constructor and
 * Poll both read the file through Load, and a stamp of its metadata tells Poll when to read again.
 * Requested values and Initialized go through the queue, while ChangedExternally is raised
 * directly inside Poll.
 */
#include "platform/services/JsonFileKeyValueStore.h"

#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

JsonFileKeyValueStore::JsonFileKeyValueStore(fs::path file, MainThreadQueue& queue)
    : file_(std::move(file)), queue_(queue)
{
    std::error_code ec;
    bool ok = true;
    if (fs::exists(file_, ec) && !Load(values_)) {
        // Keep the unreadable file for the player instead of writing over it.
        SetAsideUnreadableFile();
        ok = false;
    }
    stamp_ = CurrentStamp();
    // Posted because nobody can subscribe before the constructor returns. After an unreadable file
    // the store starts empty and reports false.
    queue_.Post(alive_, [this, ok] { Initialized.Invoke(ok); });
}

JsonFileKeyValueStore::Stamp JsonFileKeyValueStore::CurrentStamp() const
{
    // A failed stat gives the default stamp, which differs from that of a present file, so
    // deletion and creation both count as changes.
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0)
        return {};
    return {static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec),
            static_cast<std::uintmax_t>(st.st_size), static_cast<std::uintmax_t>(st.st_ino), true};
}

bool JsonFileKeyValueStore::Load(Values& into) const
{
    into.clear();
    const auto text = FileIO::ReadFile(file_);
    // A missing file is an empty store and succeeds; one that exists but cannot be read is a
    // failure.
    if (!text)
        return !fs::exists(file_);
    try {
        const auto json = nlohmann::json::parse(*text);
        // Valid JSON of another shape, such as [1, 2], ends in the same handler as a parse error.
        if (!json.is_object())
            throw nlohmann::json::type_error::create(302, "the store must be a JSON object", nullptr);
        for (const auto& [key, value] : json.items()) {
            auto text = value.is_string() ? Base64::Decode(value.get<std::string>()) : std::nullopt;
            if (!text) {
                Log::Warning("[KeyValueStore] Skipping unreadable value of " + key + " in " + file_.string());
                continue;
            }
            into[key] = ToBytes(*text);
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("[KeyValueStore] Cannot read " + file_.string() + ": " + e.what());
        into.clear();
        return false;
    }
}

void JsonFileKeyValueStore::SetAsideUnreadableFile() const
{
    fs::path aside = file_;
    aside += ".unreadable";
    std::error_code ec;
    fs::rename(file_, aside, ec);
    Log::Error("[KeyValueStore] Moved the unreadable store to " + aside.string());
}

bool JsonFileKeyValueStore::Write()
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_)
        json[key] = Base64::Encode(ToText(value));
    const bool ok =
        FileIO::WriteFileAtomic(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    stamp_ = CurrentStamp();
    return ok;
}

void JsonFileKeyValueStore::RequestValue(const std::string& key, ValueCallback done)
{
    KeyValueItem item{key, std::nullopt};
    if (auto it = values_.find(key); it != values_.end())
        item.value = it->second;
    // The item is a copy taken now, so a SetValue made before the drain does not alter this
    // answer.
    queue_.Post(alive_, [this, item = std::move(item), done = std::move(done)] {
        if (done)
            done(item);
        DataReceived.Invoke(item);
    });
}

bool JsonFileKeyValueStore::SetValue(const std::string& key, const Bytes& value)
{
    values_[key] = value;
    if (!Write()) {
        Log::Error("[KeyValueStore] Cannot write " + file_.string());
        return false;
    }
    return true;
}

void JsonFileKeyValueStore::Poll()
{
    const Stamp now = CurrentStamp();
    if (now == stamp_)
        return;
    // Taken before the read: if the file changes again during Load, the next Poll sees a different
    // stamp and reads it again.
    stamp_ = now;
    Values fresh;
    if (!Load(fresh)) {
        // Most likely another writer that is not done; the next change will be read.
        Log::Warning("[KeyValueStore] Ignoring an unreadable outside change of " + file_.string());
        return;
    }
    // With a=1, b=2 known and b=3, c=4 in the file, this reports a without a value, b=3 and c=4.
    std::vector<KeyValueItem> changed;
    for (const auto& [key, value] : fresh) {
        auto known = values_.find(key);
        if (known == values_.end() || known->second != value)
            changed.push_back({key, value});
    }
    for (const auto& [key, value] : values_)
        if (!fresh.contains(key))
            changed.push_back({key, std::nullopt});
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    // Replaced before the event, so a handler that requests a value gets the new one.
    values_ = std::move(fresh);
    if (!changed.empty())
        ChangedExternally.Invoke(changed);
}

} // namespace engine
