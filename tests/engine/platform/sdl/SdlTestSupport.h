#pragma once
// SDL for tests without a display: the offscreen video driver, chosen before SDL starts.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture2D.h"

namespace test {

// SDL's offscreen driver loads the system's GL drivers (Mesa) and unloads them when video stops; their
// static data then leaves the leak checker's view and every buffer they still hold shows as a leak.
// Kept loaded for the whole run, those buffers stay reachable. Nothing happens where they are missing.
inline void KeepGlDriversLoaded() {
    static const bool kept = [] {
        void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
        char origin[PATH_MAX] = {};
        if (egl && dlinfo(egl, RTLD_DI_ORIGIN, origin) == 0)
            dlopen((std::string(origin) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
        return egl != nullptr;
    }();
    (void)kept;
}

/// SDL's offscreen video driver, which needs no display; call before SDL starts its video.
inline void UseOffscreenVideo() {
    KeepGlDriversLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

/// SDL's software renderer on a hidden window of the offscreen driver, for code that draws through an
/// SDL_Renderer; false, with `error` saying why, when SDL cannot make them. CloseHiddenRenderer ends it.
inline bool OpenHiddenRenderer(int width, int height, SDL_Window*& window, SDL_Renderer*& renderer,
                               std::string& error) {
    UseOffscreenVideo();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return error = SDL_GetError(), false;
    window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) error = SDL_GetError();
    return renderer != nullptr;
}

inline void CloseHiddenRenderer(SDL_Window*& window, SDL_Renderer*& renderer) {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

/// A hidden window on the offscreen driver with SDL's software renderer: no display, no GPU needed.
inline std::unique_ptr<engine::SdlWindow> OpenSoftwareWindow(int width, int height, std::string* error,
                                                             const std::function<void()>& meanwhile = {}) {
    UseOffscreenVideo();
    engine::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.renderDriver = "software";
    return engine::SdlWindow::Open(o, error, meanwhile);
}

/// Pixel (x, y) of RGBA bytes stored top row first, with y counted from the bottom as the engine does.
inline engine::Color32 PixelAt(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    size_t i =
        (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

/// Whether two colours agree within `tolerance` per channel (GPU drivers round differently).
inline testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << ") want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
}

/// The process's anonymous resident memory (RssAnon), in KiB; 0 where the system does not say.
inline long AnonymousKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "RssAnon: %ld", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

}  // namespace test
