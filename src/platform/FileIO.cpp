/*
 * Reads whole files and replaces files so that a reader sees either the old contents or the new. A
 * write fills a temporary file beside the target, flushes and closes it, renames it over the
 * target, then syncs the folder and calls the browser storage. Failures before the rename remove
 * the temporary file and leave a message. A process killed midway leaves its file behind, and the
 * cleanup at the end finds such files by the process id in their names.
 */
#include "platform/FileIO.h"

#include "platform/BrowserStorage.h"
#include "platform/Log.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine::FileIO {

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    // A folder opens as a stream that reads as empty: it would pass for an empty file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        errno = EISDIR;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

bool WriteAll(int fd, std::string_view data)
{
    // One write may take only part of the data: if 4 of 10 bytes go out, the next pass offers the
    // remaining 6.
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which means the current folder. Syncing the
    // folder makes the rename itself durable; failure here is ignored because the new file is
    // already in place.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string& error)
{
    std::error_code ec;
    const auto folder = path.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);

    std::filesystem::path temp = path;
    // Staying in the target's folder keeps the rename within one file system, and the process id
    // keeps two processes off each other's temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Saved before close can overwrite errno. Zero means writing and flushing succeeded, so a
    // failure reported below came from close.
    const int writeErrno = ok ? 0 : errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error = "cannot write " + temp.string() + ": " + std::strerror(writeErrno ? writeErrno : errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(folder);
    BrowserStorage::Persist();
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents)
{
    std::string error;
    if (WriteFileAtomic(path, contents, error))
        return true;
    Log::Error("[FileIO] " + error);
    return false;
}

namespace {

constexpr std::string_view TEMP_MARK = ".tmp";

// The writer's process id from "NAME.tmpPID", or none for any other name.
std::optional<pid_t> WriterOfTemporaryFile(const std::string& name)
{
    // The last mark counts: "a.tmp.tmp42" gives 42. A mark at position 0 has no file name before
    // it and is refused.
    const auto mark = name.rfind(TEMP_MARK);
    if (mark == std::string::npos || mark == 0)
        return std::nullopt;
    const char* first = name.data() + mark + TEMP_MARK.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(first, last, pid);
    // The digits must run to the end, so "x.tmp12a" is refused. Zero and negative numbers are
    // refused because kill would take them as process groups.
    if (ec != std::errc() || end != last || first == last || pid <= 0)
        return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing and only checks that the process exists. Any other error, such as
// EPERM for another user's process, counts as still running.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

} // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder)
{
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const auto pid = WriterOfTemporaryFile(it->path().filename().string());
        if (!pid || !ProcessIsGone(*pid))
            continue;
        std::error_code removeError;
        // When the file has already vanished, remove returns false without an error, so it is
        // neither counted nor logged.
        if (std::filesystem::remove(it->path(), removeError))
            ++removed;
        else if (removeError)
            Log::Warning("[FileIO] Could not remove " + it->path().string() + ": " + removeError.message());
    }
    return removed;
}

} // namespace engine::FileIO
