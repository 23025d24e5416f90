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

fs::path UserDataUnlocked() {
    if (!userOverride.empty()) return userOverride;
    if (auto dir = FromEnv("MEADOW_USER_DIR"); !dir.empty()) return dir;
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
    return fs::path(MEADOW_CONTENT_DIR);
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
