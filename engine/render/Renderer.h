#pragma once
// Draws a frame's draw list to a target: the window (SDL_Renderer on the GPU) or memory (headless).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class DrawList;

class Renderer {
  public:
    virtual ~Renderer() = default;
    /// Draws the whole list: clear, then every command in order.
    virtual void Render(const DrawList& list) = 0;
    /// Draws the list only inside `area` (the list's pixels), keeping the rest of the picture this renderer
    /// drew last; false when it cannot or would rather not, and the caller draws the whole list instead
    /// (from which on the renderer may keep its picture).
    virtual bool RenderArea(const DrawList& /*list*/, const Rect& /*area*/) { return false; }
    /// As RenderArea over each of `parts` (apart from each other); by default over the box around them.
    virtual bool RenderParts(const DrawList& list, std::span<const Rect> parts, const Rect& around) {
        return !parts.empty() && RenderArea(list, around);
    }
    /// The last frame as RGBA bytes, top row first (as PNG files hold them); false when unavailable.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

/// Writes RGBA bytes (top row first) as a PNG file; false with a log line on failure.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
