/*
 * Collects a frame's triangles into one shared vertex array, with commands that each cover a
 * contiguous run of it. The last command's run ends where the array ends, which is what lets Add
 * extend it by raising its count alone.
 */
#include "engine/render/DrawList.h"

namespace engine {

bool DrawCommand::SameState(const DrawCommand& o) const {
    return texture == o.texture && stencil == o.stencil && stencilRef == o.stencilRef && clip == o.clip &&
           (!clip || clipRect == o.clipRect) && repeat == o.repeat;
}

void DrawList::Clear() {
    vertices.clear();
    commands.clear();
}

void DrawList::AddQuad(const Texture2D* texture, const Vector2 corners[4], Rect uv, Color color) {
    DrawCommand state;
    state.texture = texture;
    AddQuad(state, corners, uv, color);
}

void DrawList::AddQuad(const DrawCommand& state, const Vector2 corners[4], Rect uv, Color color) {
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    // Corners 0 and 2 are repeated exactly, as triangles 0 1 2 and 0 2 3; UvSplitter recognises a
    // quad by these equal vertices.
    const Vertex v[6] = {{corners[0], uvs[0], color}, {corners[1], uvs[1], color},
                         {corners[2], uvs[2], color}, {corners[0], uvs[0], color},
                         {corners[2], uvs[2], color}, {corners[3], uvs[3], color}};
    Add(state, v, 6);
}

// The returned reference lets the caller set further state, but holds only until another command
// is added, since the vector may then move its storage.
DrawCommand& DrawList::AddTriangles(const Texture2D* texture, const Vertex* v, std::uint32_t count) {
    DrawCommand& cmd = commands.emplace_back();
    cmd.texture = texture;
    cmd.firstVertex = static_cast<std::uint32_t>(vertices.size());
    cmd.vertexCount = count;
    vertices.insert(vertices.end(), v, v + count);
    return cmd;
}

void DrawList::Add(const DrawCommand& state, const Vertex* v, std::uint32_t count) {
    if (count == 0) return;
    if (commands.empty() || !commands.back().SameState(state)) {
        DrawCommand& cmd = commands.emplace_back(state);
        cmd.firstVertex = static_cast<std::uint32_t>(vertices.size());
        cmd.vertexCount = 0;
    }
    commands.back().vertexCount += count;
    vertices.insert(vertices.end(), v, v + count);
}

}  // namespace engine
