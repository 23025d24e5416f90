#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/SpriteRaster.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}

// Video drivers that show nothing: SDL falls back on them when it finds no display.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The display the rectangle's centre lies on, or -1.
int DisplayAt(int x, int y, int w, int h) {
    const SDL_Point centre{x + w / 2, y + h / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return i;
    }
    return -1;
}

int DriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
    }
    return -1;
}
}  // namespace

struct SdlWindow::Impl {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    SdlInput input;
    bool vsync = false;
    bool minimized = false;
    bool paused = false;  // the player was told OnApplicationPause(true)
    bool screenSaverOff = false;
    bool picturesAtShownSize = false;  // set for SDL's software renderer before the first frame was prepared
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;  // performance counter at the last player frame
    std::uint64_t deadline = 0;   // when the next frame may start, with a target frame rate

    ~Impl() {
        renderer.reset();
        if (picturesAtShownSize) SpriteRaster::MakeAtShownSize(false);
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        if (screenSaverOff) SDL_EnableScreenSaver();
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SetPaused(Player& player, bool pause) {
        if (paused == pause) return;
        paused = pause;
        player.Pause(pause);
    }
};

SdlWindow::SdlWindow() : m(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    Application::SetOpenURLHandler(nullptr);
    Application::SetPlatform(RuntimePlatform::Headless);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error,
                                           const std::function<void()>& meanwhile) {
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    Impl& s = *self->m;
    // Touches and the mouse are reported once each; the back key arrives as a key; landscape only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // The game decides whether the screen may sleep (Application::SetScreenNeverSleeps).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "SDL video"), nullptr;
    s.videoUp = true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !(asked && *asked)) {
        if (error) *error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }

    int index = -1;
    if (!options.renderDriver.empty() && (index = DriverIndex(options.renderDriver)) < 0) {
        if (error) *error = "no SDL render driver called '" + options.renderDriver + "'";
        return nullptr;
    }
    const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string driver = !options.renderDriver.empty() ? options.renderDriver : hinted ? hinted : "";
    const bool software = options.renderDriver == "software";
    // A window for OpenGL from the start, unless SDL's software renderer is asked for: SDL would make the
    // window again for an OpenGL renderer, mapping it twice.
    const bool opengl = driver.empty() || driver.rfind("opengl", 0) == 0;
    // SDL's software renderer draws into the window's memory. On X11 SDL would by default hand that memory
    // to OpenGL as a texture every frame, which costs a core where OpenGL runs on the CPU; X11 shows it
    // straight. (An SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.)
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::strcmp(video, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    int w = options.width > 0 ? options.width : Settings::WindowWidth();
    int h = options.height > 0 ? options.height : Settings::WindowHeight();
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    const int display = options.placed ? DisplayAt(options.x, options.y, w, h) : -1;
    if (display >= 0) x = options.x, y = options.y;
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Rect desktop{};
    if (options.fullscreen && SDL_GetDisplayBounds(std::max(display, 0), &desktop) == 0) {
        // Without a window manager nobody makes the window fullscreen: it is made the size of the display
        // it was last on, at its corner, and without a frame, so it fills the display either way.
        x = desktop.x, y = desktop.y, w = desktop.w, h = desktop.h;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    } else if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    Application::SetPlatform(Application::BuildPlatform());
    Application::SetOpenURLHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Debug::LogWarning(std::string("OpenURL failed: ") + SDL_GetError());
    });
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    Screen::SetResolution(w, h);  // as asked; the window's own size once it is open
    // SDL's software renderer has its pictures made at the size they are shown (SdlRenderer keeps it so while
    // it draws): the first frame's, made beside the window's start, too.
    s.picturesAtShownSize = driver == "software";
    if (s.picturesAtShownSize) SpriteRaster::MakeAtShownSize(true);
    // SDL's state is set: from here SDL only makes the window and its renderer, which the thread does not
    // touch.
    std::thread beside;
    if (meanwhile) beside = std::thread(meanwhile);
    struct JoinBeside {
        std::thread& thread;
        ~JoinBeside() {
            if (thread.joinable()) thread.join();
        }
    } joinBeside{beside};
    s.window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags | (opengl ? SDL_WINDOW_OPENGL : 0));
    if (!s.window && opengl)  // no OpenGL here: SDL's software renderer
        s.window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!s.window) return Fail(error, "SDL window"), nullptr;

    s.sdlRenderer = SDL_CreateRenderer(
        s.window, index,
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.sdlRenderer && options.renderDriver.empty())  // no GPU driver: SDL draws in memory
        s.sdlRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.sdlRenderer) return Fail(error, "SDL renderer"), nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.sdlRenderer, &info);
    s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (beside.joinable()) beside.join();
    // It hears of every texture freed, so it comes once the thread's frame is over.
    s.renderer = std::make_unique<SdlRenderer>(s.sdlRenderer);
    self->UpdateSizes();
    s.lastFrame = SDL_GetPerformanceCounter();
    Debug::Log("window " + std::to_string(s.width) + "x" + std::to_string(s.height) + " drawn by SDL's " +
               (info.name ? info.name : "?") + " renderer" + (s.vsync ? " with vsync" : ""));
    return self;
}

void SdlWindow::UpdateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m->window, &ww, &wh);
    if (SDL_GetRendererOutputSize(m->sdlRenderer, &m->width, &m->height) != 0) m->width = ww, m->height = wh;
    Screen::SetResolution(m->width, m->height);
    m->input.SetSizes(m->width, m->height, ww, wh);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m->window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi);
}

void SdlWindow::PumpEvents(Player& player) {
    Impl& s = *m;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (s.input.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                s.SetPaused(player, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                s.SetPaused(player, false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                s.renderer->ResetDevice();
                player.Redraw();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:  // what the window showed may be lost
                        player.Redraw();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSizes();
                        player.Redraw();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        s.minimized = true;
                        s.SetPaused(player, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        s.minimized = false;
                        s.SetPaused(player, false);
                        player.Redraw();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        s.input.CancelAll();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void SdlWindow::Step(Player& player) {
    Impl& s = *m;
    std::uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - s.lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    s.lastFrame = now;
    bool neverSleeps = Application::screenNeverSleeps();
    if (neverSleeps != s.screenSaverOff) {
        neverSleeps ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        s.screenSaverOff = neverSleeps;
    }
    UpdateSizes();  // also after a new Player reset the Screen
    player.StepWith(static_cast<float>(std::min(dt, static_cast<double>(kMaxFrameTime))));
}

void SdlWindow::Pace() {
    Impl& s = *m;
    // Always a wait of its own: an unchanged frame is not presented, and some renderers claim vsync
    // without waiting for it.
    const int fps =
        Application::targetFrameRate > 0 ? Application::targetFrameRate : Settings::TargetFrameRate();
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / static_cast<std::uint64_t>(fps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (s.deadline == 0 || now >= s.deadline + period) s.deadline = now;  // late: start over, no catching up
    s.deadline += period;
    // To the deadline itself: SDL_Delay counts whole milliseconds, which would end a frame up to one early
    // and the next one as much late.
    if (now < s.deadline)
        std::this_thread::sleep_for(std::chrono::nanoseconds((s.deadline - now) * 1000000000 / freq));
}

void SdlWindow::Frame(Player& player) {
    PumpEvents(player);
    if (m->minimized && !Application::runInBackground) {
        SDL_Delay(16);  // nothing shows: the game waits for its window to come back
        m->lastFrame = SDL_GetPerformanceCounter();
        return;
    }
    Step(player);
    if (player.drewLastFrame()) m->renderer->Present();
    Pace();
}

int SdlWindow::Run(Player& player, float seconds, const std::string& screenshot) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool shot = false;
    int frames = 0;
    while (!Application::isQuitting()) {
        bool timeUp =
            seconds > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / freq >= seconds;
        bool lastFrame = timeUp;
        PumpEvents(player);
        if (m->minimized && !Application::runInBackground && !timeUp) {
            SDL_Delay(16);
            m->lastFrame = SDL_GetPerformanceCounter();
            continue;
        }
        if (timeUp && !screenshot.empty()) player.Redraw();  // the screenshot reads a fresh frame
        Step(player);
        ++frames;
        lastFrame = lastFrame || Application::isQuitting();
        if (lastFrame && !screenshot.empty()) {
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            shot = m->renderer->ReadPixels(rgba, w, h) && WritePng(screenshot, rgba, w, h);
            if (shot) Debug::Log("wrote " + screenshot);
        }
        if (player.drewLastFrame()) m->renderer->Present();
        if (lastFrame) break;
        Pace();
    }
    const double ran = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
    Debug::Log("played " + std::to_string(frames) + " frames in " + std::to_string(ran).substr(0, 4) + " s");
    if (!screenshot.empty() && !shot) {
        Debug::LogError("no screenshot written to " + screenshot);
        return 1;
    }
    return 0;
}

SdlRenderer& SdlWindow::renderer() { return *m->renderer; }

int SdlWindow::width() const { return m->width; }

int SdlWindow::height() const { return m->height; }

bool SdlWindow::vsync() const { return m->vsync; }

bool SdlWindow::minimized() const { return m->minimized; }

bool SdlWindow::NormalPlace(int& x, int& y, int& width, int& height) const {
    const std::uint32_t flags = SDL_GetWindowFlags(m->window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return false;
    SDL_GetWindowPosition(m->window, &x, &y);
    SDL_GetWindowSize(m->window, &width, &height);
    return true;
}

std::uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(m->window); }

}  // namespace engine
