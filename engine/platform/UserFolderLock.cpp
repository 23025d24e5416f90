/*
 * Holds an exclusive flock for as long as the object lives. The constructor keeps the descriptor
 * in m_fd only once the lock is taken and otherwise leaves the reason in m_error; the destructor
 * closes it, which releases the lock.
 */
#include "engine/platform/UserFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

UserFolderLock::UserFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "user.lock";
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so a descriptor opened for reading serves as well.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        m_error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc = -1;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is used up here, before close() can change it.
        m_heldElsewhere = errno == EWOULDBLOCK;
        m_error = m_heldElsewhere ? folder.string() + " is in use by another process"
                                  : "cannot lock " + file.string() + ": " + std::strerror(errno);
        close(fd);
        return;
    }
    m_fd = fd;
}

UserFolderLock::~UserFolderLock() {
    if (m_fd >= 0) close(m_fd);
}

}  // namespace engine
