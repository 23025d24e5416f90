/*
 * The constructor probes the renderer once and settles on a mode, and Show only acts on that mode.
 * A probe that fails returns early with the mode still Whole, so Show reports false and the caller
 * has to present a whole frame. The GLX pointers are set before the mode becomes GlxSubBuffer, so
 * Show uses them unchecked.
 */
#include "engine/platform/sdl/SdlAreaPresent.h"

#include <SDL_syswm.h>

#include <cstring>

namespace engine {

SdlAreaPresent::SdlAreaPresent(SDL_Renderer* renderer) : m_renderer(renderer) {
    m_window = SDL_RenderGetWindow(renderer);
    SDL_RendererInfo info{};
    if (!m_window || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
    // The software renderer draws into the window's own memory (SDL_GetWindowSurface).
    if (std::strcmp(info.name, "software") == 0) {
        m_mode = Mode::WindowSurface;
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (std::strcmp(info.name, "opengl") != 0) return;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(m_window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    using Extensions = const char* (*)(Display*, int);
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const char* names =
        extensions ? extensions(wm.info.x11.display, DefaultScreen(wm.info.x11.display)) : nullptr;
    // The lookup can return a non-null pointer for a function the driver lacks, so the extension
    // string decides first.
    if (!names || !std::strstr(names, "GLX_MESA_copy_sub_buffer")) return;
    m_copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!m_copySubBuffer) return;
    m_display = wm.info.x11.display;
    m_drawable = wm.info.x11.window;
    m_mode = Mode::GlxSubBuffer;
#endif
}

bool SdlAreaPresent::Show(std::span<const SDL_Rect> parts) {
    if (parts.empty()) return true;
    switch (m_mode) {
        case Mode::WindowSurface:
            // SDL queues drawing; without the flush the window would get pixels from before the
            // queued commands.
            return SDL_RenderFlush(m_renderer) == 0 &&
                   SDL_UpdateWindowSurfaceRects(m_window, parts.data(), static_cast<int>(parts.size())) == 0;
        case Mode::GlxSubBuffer: {
            if (SDL_RenderFlush(m_renderer) != 0) return false;
            // The height turns rows over: with h = 600, a part at y = 10 and 20 high starts at GL
            // row 600 - 10 - 20 = 570.
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return false;
            // GL counts rows from the bottom; the copy flushes the drawing first.
            for (const SDL_Rect& r : parts)
                if (r.w > 0 && r.h > 0) m_copySubBuffer(m_display, m_drawable, r.x, h - r.y - r.h, r.w, r.h);
            return true;
        }
        case Mode::Whole:
            break;
    }
    return false;
}

}  // namespace engine
