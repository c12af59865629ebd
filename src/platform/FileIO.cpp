#include "platform/FileIO.h"

#include "platform/BrowserStorage.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine::FileIO {

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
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
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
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
    temp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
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

} // namespace engine::FileIO
