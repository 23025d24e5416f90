#pragma once
// Remembers the draw list last drawn, so a frame that would draw the same picture again is skipped: the
// same size, clear colour, vertices and commands, and each texture at the same pixels (its id and version)
// sampled the same way.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class FrameMemory {
  public:
    /// Whether `list` draws the picture the remembered list drew; false while nothing is remembered.
    bool Same(const DrawList& list) const;
    /// Keeps `list` as the picture shown (storage is reused from frame to frame).
    void Remember(const DrawList& list);
    /// Forgets the picture: the next list differs whatever it holds.
    void Forget() { m_valid = false; }

  private:
    /// A texture as drawn: which one, which pixels, how sampled. No pointer is kept past the frame.
    struct TextureStamp {
        std::uint64_t id = 0, version = 0;
        int filter = 0, wrap = 0;
        bool operator==(const TextureStamp&) const = default;
    };
    static TextureStamp StampOf(const Texture2D* texture);

    bool m_valid = false;
    DrawList m_list;                       // its commands hold no texture pointers
    std::vector<TextureStamp> m_textures;  // one per command
};

}  // namespace engine
