#include "engine/system/Application.h"

#include <algorithm>
#include <cctype>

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
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

// Only web pages and mail: a link handed to the system opener must not reach files or other apps.
bool IsOpenable(const std::string& url) {
    if (std::ranges::any_of(url, IsControlOrSpace)) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return false;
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
        Debug::LogWarning("Application.OpenURL: refused '" + shown +
                          "': only http, https and mailto links open");
        return;
    }
    s_lastURL = url;
    if (Handler()) {
        Handler()(url);
    } else {
        Debug::Log("OpenURL " + url);
    }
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
