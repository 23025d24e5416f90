/*
 * Decides which links may leave the game, and keeps the run state that Reset puts back. OpenURL
 * passes a link to IsOpenable, which accepts web and mail links by prefix and sends file addresses
 * on to IsGameFile, where the path is decoded and compared with the folders from Paths. Only an
 * accepted link is recorded and reaches the handler. FileURL goes the other way and escapes a path
 * in the form FilePathOf decodes.
 */
#include "engine/system/Application.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#ifndef MEADOW_VERSION
#define MEADOW_VERSION "0.1.0"
#endif

namespace engine {
namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char c) { return p == std::tolower(static_cast<unsigned char>(c)); });
}

bool IsControlOrSpace(char c) {
    // Without the cast, a platform with signed char would see UTF-8 bytes from 0x80 up as negative
    // and count them as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

constexpr std::string_view kFileScheme = "file://";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path of a file address, its %XX escapes decoded; false for a host part or a broken escape.
bool FilePathOf(const std::string& url, std::string& path) {
    path.clear();
    // The scheme is cut off by length alone, so the caller must have matched it first.
    std::string_view rest = std::string_view(url).substr(kFileScheme.size());
    if (rest.empty() || rest.front() != '/') return false;  // file://host/... is not ours
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must exist: "%4" at the end gives -1 and is refused, while "%41" gives 4 *
        // 16 + 1 = 65, an 'A'.
        int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        int lo = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // A decoded %00 would end the path early in system calls.
    return path.find('\0') == std::string::npos;
}

// Whether `path` names something strictly inside `root`, after links and ".." are resolved.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    std::error_code ec;
    const auto file = std::filesystem::canonical(path, ec);
    if (ec) return false;
    const auto top = std::filesystem::canonical(root, ec);
    if (ec) return false;
    // Compares whole path components, not characters: with root /game/data, /game/database differs
    // at the last name and is refused. The root itself leaves f at the end and is refused too.
    auto [r, f] = std::mismatch(top.begin(), top.end(), file.begin(), file.end());
    return r == top.end() && f != file.end();
}

// A packaged page (an existing file inside the content folder), or a folder of the player's own data.
bool IsGameFile(const std::string& url) {
    namespace fs = std::filesystem;
    std::string path;
    if (!FilePathOf(url, path)) return false;
    std::error_code ec;
    // Files count only under the content folder and folders only under the user data; a missing
    // path is neither.
    if (fs::is_regular_file(path, ec)) return Inside(path, Paths::Content());
    return fs::is_directory(path, ec) && Inside(path, Paths::UserData());
}

// Web pages, mail, and the game's own packaged pages: a link handed to the system opener must not reach
// other files or other apps.
bool IsOpenable(const std::string& url) {
    if (std::ranges::any_of(url, IsControlOrSpace)) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return StartsWithNoCase(url, kFileScheme) && IsGameFile(url);
}
}  // namespace

RuntimePlatform Application::BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IPhonePlayer;
#else
    return RuntimePlatform::OSXPlayer;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        std::string shown = url;  // one log line, whatever the link holds
        std::ranges::replace_if(
            shown, [](char c) { return IsControlOrSpace(c) && c != ' '; }, '?');
        Debug::LogWarning(
            "Application.OpenURL: refused '" + shown +
            "': only http, https and mailto links, files of the game's content and folders of the "
            "player's data open");
        return;
    }
    // Set before the handler runs, so lastOpenedURL already names this link inside it.
    s_lastURL = url;
    if (Handler()) {
        Handler()(url);
    } else {
        Debug::Log("OpenURL " + url);
    }
}

std::string Application::FileURL(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec) absolute = file;
    std::string url(kFileScheme);
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Unsigned, so both halves of the byte index kHex within 0 to 15: a space (0x20) becomes %20
    // and '%' itself %25.
    for (unsigned char c : absolute.lexically_normal().generic_string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

std::string Application::persistentDataPath() { return Paths::UserData().string(); }

std::string Application::version() { return Settings::GetString("version", MEADOW_VERSION); }

void Application::Reset() {
    targetFrameRate = -1;
    runInBackground = false;
    s_quitting = false;
    s_neverSleeps = false;
    s_lastURL.clear();
    ++s_runNumber;
}

}  // namespace engine
