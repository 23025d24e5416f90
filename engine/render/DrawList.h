#pragma once
// One frame's drawing as triangles in screen pixels, in draw order. Both renderers consume the same list,
// so a scene gives the same picture in the window and headless.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture2D;

struct Vertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;        // texture coordinates, v = 0 at the bottom row
    Color color;       // multiplies the texture
};

/// What a command does with the stencil: a writer marks its visible pixels with `stencilRef`; a tester
/// draws only where the stencil holds `stencilRef`.
enum class StencilOp { None, Write, Test };

struct DrawCommand {
    const Texture2D* texture = nullptr;  // nullptr: the vertex colours alone
    std::uint32_t firstVertex = 0;       // triangles: three vertices each
    std::uint32_t vertexCount = 0;
    StencilOp stencil = StencilOp::None;
    int stencilRef = 0;
    bool clip = false;    // draw only inside clipRect (a scroll view's viewport)
    Rect clipRect;        // screen pixels
    bool repeat = false;  // wrap texture coordinates (a sliding texture) whatever the texture's wrap mode

    /// Whether two commands draw the same way (everything but the vertex range).
    bool SameState(const DrawCommand& o) const;
};

class DrawList {
  public:
    int width = 0, height = 0;  // screen pixels
    Color clearColor = Color::black();
    std::vector<Vertex> vertices;
    std::vector<DrawCommand> commands;

    /// Empties the list for a new frame, keeping its storage.
    void Clear();
    /// Appends a textured quad (corners bottom left, top left, top right, bottom right).
    void AddQuad(const Texture2D* texture, const Vector2 corners[4], Rect uv, Color color);
    /// Appends triangles already in screen pixels as a command of their own.
    DrawCommand& AddTriangles(const Texture2D* texture, const Vertex* v, std::uint32_t count);
    /// Appends triangles drawn the way `state` says (its vertex range is ignored), joining the last command
    /// when that draws the same way, so runs of one texture stay one command.
    void Add(const DrawCommand& state, const Vertex* v, std::uint32_t count);
    /// Add for a quad (corners bottom left, top left, top right, bottom right).
    void AddQuad(const DrawCommand& state, const Vector2 corners[4], Rect uv, Color color);
};

}  // namespace engine
