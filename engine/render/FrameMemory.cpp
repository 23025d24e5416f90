#include "engine/render/FrameMemory.h"

#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes: no padding");

FrameMemory::TextureStamp FrameMemory::StampOf(const Texture2D* texture) {
    if (!texture) return {};
    return {texture->id(), texture->version(), static_cast<int>(texture->filterMode),
            static_cast<int>(texture->wrapMode)};
}

bool FrameMemory::Same(const DrawList& list) const {
    const DrawList& last = m_list;
    if (!m_valid || list.width != last.width || list.height != last.height ||
        !(list.clearColor == last.clearColor) || list.vertices.size() != last.vertices.size() ||
        list.commands.size() != last.commands.size())
        return false;
    if (!list.vertices.empty() &&
        std::memcmp(list.vertices.data(), last.vertices.data(), list.vertices.size() * sizeof(Vertex)) != 0)
        return false;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        DrawCommand cmd = list.commands[i];
        if (StampOf(cmd.texture) != m_textures[i]) return false;
        cmd.texture = nullptr;  // compared by its stamp
        const DrawCommand& was = last.commands[i];
        if (!cmd.SameState(was) || cmd.firstVertex != was.firstVertex || cmd.vertexCount != was.vertexCount)
            return false;
    }
    return true;
}

void FrameMemory::Remember(const DrawList& list) {
    m_list.width = list.width;
    m_list.height = list.height;
    m_list.clearColor = list.clearColor;
    m_list.vertices = list.vertices;
    m_list.commands = list.commands;
    m_textures.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        m_textures[i] = StampOf(list.commands[i].texture);
        m_list.commands[i].texture = nullptr;
    }
    m_valid = true;
}

}  // namespace engine
