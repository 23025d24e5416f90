#pragma once
// One process at a time per user data folder: two would each write their own whole records over the
// other's. The lock is the system's, so it goes with the process however the process ends.
#include <filesystem>
#include <string>

namespace engine {

class UserFolderLock {
  public:
    /// Takes the folder's lock at once (never waits): an exclusive flock on its file "user.lock", made
    /// when missing, or on the folder itself when that file cannot be made (a read-only folder).
    explicit UserFolderLock(const std::filesystem::path& folder);
    /// Gives the lock back.
    ~UserFolderLock();
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;

    /// Whether this process holds the folder.
    bool locked() const { return m_fd >= 0; }
    /// Whether another process holds it.
    bool heldElsewhere() const { return m_heldElsewhere; }
    /// Why the folder is not locked (empty when it is).
    const std::string& error() const { return m_error; }

  private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
    std::string m_error;
};

}  // namespace engine
