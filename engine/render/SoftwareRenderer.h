#pragma once
// Draws a draw list into memory, exactly and the same on every machine: headless runs, screenshots and
// tests. An RGBA picture with an 8-bit stencil; triangles filled by the top-left rule at pixel centres.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct DrawCommand;
struct Vertex;

class SoftwareRenderer : public Renderer {
  public:
    /// Clears to the list's colour and size, then draws each command in order. Straight alpha blends
    /// "over"; a stencil writer marks `stencilRef` where its texture shows (any alpha above 0, whatever
    /// the vertex alpha) and draws nothing visible; a stencil tester draws only where the mark is its ref.
    void Render(const DrawList& list) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The last frame's pixel (x, y), y = 0 the bottom row; clear outside the frame.
    Color32 GetPixel(int x, int y) const;
    /// The last frame's stencil at (x, y).
    std::uint8_t GetStencil(int x, int y) const;

  private:
    struct Span;
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const DrawCommand& cmd,
                      const Span& bounds);

    int m_width = 0, m_height = 0;
    std::vector<Color32> m_color;  // bottom row first
    std::vector<std::uint8_t> m_stencil;
};

}  // namespace engine
