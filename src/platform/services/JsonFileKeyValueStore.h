#pragma once

#include "platform/services/CloudKeyValueStore.h"
#include "platform/services/MainThreadQueue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace engine {

// The desktop's key-value cloud: one JSON object in a file (key to the Base64 text of its bytes)
// in the cloud folder, which a sync tool or another copy of the game may change. Poll() notices such outside changes
// and reports the keys whose values differ from what this process knows; its own writes never
// come back as outside changes.
class JsonFileKeyValueStore : public CloudKeyValueStore {
public:
    JsonFileKeyValueStore(std::filesystem::path file, MainThreadQueue& queue);

    void RequestValue(const std::string& key, ValueCallback done = {}) override;
    bool SetValue(const std::string& key, const Bytes& value) override;

    // Frame thread, a few times a second: looks whether the file changed from outside.
    void Poll();

    const std::filesystem::path& File() const { return file_; }

private:
    using Values = std::map<std::string, Bytes>;

    struct Stamp {
        // The inode is part of it: a file replaced by renaming gets a new one even when the clock
        // has not ticked and the size is the same.
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        std::uintmax_t size = 0;
        std::uintmax_t inode = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };

    bool Load(Values& into) const;
    bool Write();
    Stamp CurrentStamp() const;
    void SetAsideUnreadableFile() const;

    std::filesystem::path file_;
    MainThreadQueue& queue_;
    Values values_;
    Stamp stamp_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
