#pragma once
// Shows part of a drawn frame in the window, leaving the rest as shown: SDL's software renderer updates
// those rows of the window's memory alone; OpenGL on X11 copies that part of the back buffer to the front
// where GLX offers it (GLX_MESA_copy_sub_buffer). Elsewhere only whole frames are presented.
#include <SDL.h>

#include <span>

namespace engine {

class SdlAreaPresent {
  public:
    /// Finds how `renderer`'s window can show a part (not owned; it must outlive this).
    explicit SdlAreaPresent(SDL_Renderer* renderer);

    /// Whether Show can show a part.
    bool available() const { return m_mode != Mode::Whole; }
    /// Whether the part must be in the back buffer (OpenGL), rather than in the window's memory.
    bool fromBackBuffer() const { return m_mode == Mode::GlxSubBuffer; }
    /// Shows `parts` (output pixels, top left origin) of what has been drawn; false when it cannot.
    bool Show(std::span<const SDL_Rect> parts);

  private:
    enum class Mode { Whole, WindowSurface, GlxSubBuffer };
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    SDL_Renderer* m_renderer;
    SDL_Window* m_window = nullptr;
    Mode m_mode = Mode::Whole;
    CopySubBuffer m_copySubBuffer = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
};

}  // namespace engine
