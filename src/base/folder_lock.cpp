/*
 * Holds an exclusive flock on a file until the object is destroyed, when closing the descriptor
 * releases it; a lock already held elsewhere is no exception but leaves fd_ unassigned.
 */
#include "base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace playdex {

TFolderLock::TFolderLock(const std::filesystem::path& lockFile) {
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(),
                                "Cannot open the lock file " + lockFile.string());
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, because close() may change errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return;
        throw std::system_error(error, std::generic_category(), "Cannot lock " + lockFile.string());
    }
    fd_ = fd;
}

TFolderLock::~TFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace playdex
