#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Keeps a second program off a data folder that one is already playing in: both would read the
// same record and the later save would wipe out what the earlier one had kept. Held for the
// lifetime of the object, and let go by the system when the program dies, however it dies.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "quor.lock";

    // Throws LoadError when another running program holds the folder. A folder that cannot hold
    // the lock file at all (read-only, not a folder) is left to the saves to report.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace engine
