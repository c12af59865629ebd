#include "platform/DataFolderLock.h"

#include "platform/LoadError.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir)
{
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto file = dataDir / FILE_NAME;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Log::Warning("[DataFolderLock] Cannot open " + file.string() + ": " + std::strerror(errno));
        return;
    }
    // A record lock, not flock(): the system drops it with the process, and the few places that
    // open a second engine on the same folder inside one process do not lock themselves out.
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd_, F_SETLK, &lock) == 0)
        return;
    const int error = errno;
    if (error != EACCES && error != EAGAIN) {
        Log::Warning("[DataFolderLock] Cannot lock " + file.string() + ": " + std::strerror(error));
        return;
    }
    struct flock holder = WholeFile(F_WRLCK);
    const bool known = ::fcntl(fd_, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    ::close(fd_);
    fd_ = -1;
    throw LoadError("the data folder " + dataDir.string() + " is in use by another running game" +
                    (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string()) + "; close it first");
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace engine
