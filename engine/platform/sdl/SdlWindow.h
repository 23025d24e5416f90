#pragma once
// The game's window on SDL2: a resizable landscape window with an SDL_Renderer (the GPU driver SDL picks,
// with vsync; SDL's software renderer when there is none), the event pump and the frame loop. A frame
// that draws what the window already shows is not presented; showing, exposing, resizing or restoring
// the window draws the next frame again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Player;
class SdlRenderer;

class SdlWindow {
  public:
    struct Options {
        int width = 0, height = 0;  // window size; 0: Settings::WindowWidth/WindowHeight
        bool placed = false;        // at x, y (the window's top left corner on the desktop), else centred
        int x = 0, y = 0;           // a place on no display is not taken: the window is centred
        bool fullscreen = false;    // the whole desktop of the display, with or without a window manager
        bool hidden = false;        // never shown (tests)
        std::string renderDriver;   // an SDL driver name ("software", "opengl"); "": SDL's pick
        std::string title = "Meadow";
    };

    /// Opens the window and its renderer and hooks the engine up (platform, links, screen size); nullptr
    /// with `error` set when SDL cannot, or when no display was found and SDL would fall back on a video
    /// driver that shows nothing (one that SDL_VIDEODRIVER names is taken as asked for). `meanwhile` runs on
    /// another thread while the window and its renderer are made (a GPU driver takes a tenth of a second
    /// to start), with the engine already hooked up and Screen at the size asked for; it has ended when
    /// Open returns, and Screen is then at the window's own size.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error = nullptr,
                                           const std::function<void()>& meanwhile = {});
    /// Closes the window; links go back to being logged.
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Handles every pending event: input to Input, a resize to Screen, minimise and restore to
    /// `player.Pause`, the close button to Application::Quit.
    void PumpEvents(Player& player);
    /// One frame: events, a player frame with the real time since the last (at most kMaxFrameTime), the
    /// picture shown when the player drew one, then a sleep to Application::targetFrameRate (else the
    /// settings' frame rate), whether or not presenting waited for the display.
    void Frame(Player& player);
    /// Frames until Application::Quit or `seconds` of real time (0: no limit). With `screenshot`, the last
    /// frame is also written there as a PNG. 0, or 1 when the screenshot failed.
    int Run(Player& player, float seconds, const std::string& screenshot = "");

    /// The renderer to hand to Player::SetRenderer.
    SdlRenderer& renderer();
    /// Drawable size in pixels.
    int width() const;
    int height() const;
    /// Whether presenting waits for the display's refresh.
    bool vsync() const;
    /// Whether the window is minimised (the game is paused and its frames are not run).
    bool minimized() const;
    /// The window's place and size on the desktop (not its pixels), to open it there the next time; false
    /// while it is fullscreen, maximised or minimised, which is no place to come back to.
    bool NormalPlace(int& x, int& y, int& width, int& height) const;
    /// SDL's number for the window (for SDL_GetWindowFromID).
    std::uint32_t windowId() const;

    /// The longest frame the game is told about: a stall (a drag of the window, a debugger) is not a jump.
    static constexpr float kMaxFrameTime = 0.1f;

  private:
    SdlWindow();
    void UpdateSizes();
    void Step(Player& player);
    void Pace();
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
