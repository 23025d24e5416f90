#include "engine/system/Paths.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::mutex mutex;
fs::path contentOverride;
fs::path userOverride;
// The data folder last made sure of, so each folder is created (or reported) once.
fs::path userEnsured;

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}

// The data folder given by the command line or the environment, else an empty path.
fs::path GivenUserData() {
    if (!userOverride.empty()) return userOverride;
    return FromEnv("MEADOW_USER_DIR");
}

fs::path UserDataUnlocked() {
    if (auto dir = GivenUserData(); !dir.empty()) return dir;
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "meadow";
    if (auto home = FromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "meadow";
    // No home at all (a bare service account): keep the data beside the working folder.
    return fs::path(".meadow");
}
}  // namespace

fs::path Paths::Content() {
    std::lock_guard lock(mutex);
    if (!contentOverride.empty()) return contentOverride;
    if (auto dir = FromEnv("MEADOW_CONTENT_DIR"); !dir.empty()) return dir;
    // Looked up once: the program does not move while it runs.
    static const fs::path installed = [] {
        std::error_code ec;
        const fs::path program = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : InstalledContent(program);
    }();
    return installed.empty() ? fs::path(MEADOW_CONTENT_DIR) : installed;
}

fs::path Paths::InstalledContent(const fs::path& program) {
    const fs::path content = program.parent_path().parent_path() / "share" / "meadow";
    std::error_code ec;
    return fs::is_regular_file(content / "settings.yaml", ec) ? content : fs::path();
}

void Paths::SetContent(const fs::path& folder) {
    std::lock_guard lock(mutex);
    contentOverride = folder;
}

fs::path Paths::UserData() {
    std::lock_guard lock(mutex);
    fs::path dir = UserDataUnlocked();
    if (dir != userEnsured) {
        userEnsured = dir;
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            Debug::LogError("Paths: cannot create the user data folder " + dir.string() + ": " +
                            (ec ? ec.message() : std::string("a file of that name is in the way")));
        }
    }
    return dir;
}

void Paths::SetUserData(const fs::path& folder) {
    std::lock_guard lock(mutex);
    userOverride = folder;
}

fs::path Paths::Logs() {
    std::lock_guard lock(mutex);
    if (auto dir = GivenUserData(); !dir.empty()) return dir;
    if (auto xdg = FromEnv("XDG_STATE_HOME"); !xdg.empty()) return xdg / "meadow";
    if (auto home = FromEnv("HOME"); !home.empty()) return home / ".local" / "state" / "meadow";
    return fs::path(".meadow");
}

fs::path Paths::OldUserData() {
    auto home = FromEnv("HOME");
    return home.empty() ? fs::path() : home / ".meadow";
}

bool Paths::MoveOldUserData(const fs::path& old) {
    fs::path target;
    {
        std::lock_guard lock(mutex);
        if (!GivenUserData().empty()) return false;  // a folder given on purpose is used as it is
        target = UserDataUnlocked();
    }
    std::error_code ec;
    // Only a folder the game wrote: its store is in it.
    if (old.empty() || !fs::is_regular_file(old / "prefs.sqlite", ec)) return false;
    if (fs::exists(target, ec) && !fs::is_empty(target, ec)) {
        Debug::Log("Paths: " + old.string() + " from an older version stays; the saves are in " +
                   target.string());
        return false;
    }
    fs::remove(target, ec);  // an empty folder in the way
    fs::create_directories(target.parent_path(), ec);
    fs::rename(old, target, ec);
    if (ec == std::errc::cross_device_link) {
        // Another file system: copy, and let go of the old folder only once the copy is whole.
        ec.clear();
        fs::copy(old, target, fs::copy_options::recursive, ec);
        if (!ec) fs::remove_all(old, ec);
    }
    if (ec) {
        Debug::LogError("Paths: cannot move the saves of an older version from " + old.string() + " to " +
                        target.string() + ": " + ec.message());
        return false;
    }
    Debug::Log("Paths: moved the saves of an older version from " + old.string() + " to " + target.string());
    return true;
}

fs::path Paths::Resolve(std::string_view relative) { return ResolveIn(Content(), relative); }

fs::path Paths::ResolveIn(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return {};
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_path()) return {};
    // Walk the segments lexically: a ".." may step back only over segments it walked in.
    fs::path inside;
    int depth = 0;
    for (const auto& part : rel) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (depth == 0) return {};
            inside = inside.parent_path();
            --depth;
            continue;
        }
        inside /= part;
        ++depth;
    }
    if (depth == 0) return {};
    return root / inside;
}

}  // namespace engine
