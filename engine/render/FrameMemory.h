#pragma once
// Remembers the draw list last drawn, to tell what a new frame changes: nothing (it need not be drawn),
// some triangles (only the area they cover, before and now, need drawing again), or everything.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownArea.h"

namespace engine {

class FrameMemory {
  public:
    struct Change {
        bool any = false;    // the picture differs
        bool whole = false;  // everywhere, or there is nothing to compare with
        Rect area;           // otherwise where, in the list's pixels
        /// The area in a few boxes apart from each other, together covering what changed (valid until the
        /// next Compare): things that change far apart need not redraw what lies between them.
        std::span<const Rect> parts;
    };
    /// At most this many parts: more are joined where joining adds the least area.
    static constexpr size_t kMaxParts = 4;
    /// Compares `list` with the remembered list. They draw the same picture when size, clear colour,
    /// vertices and commands agree and each texture holds the same pixels (its id and version) sampled the
    /// same way. Triangles drawn alike before and after the ones that differ leave the pixels outside
    /// the changed triangles' bounds as they were.
    Change Compare(const DrawList& list);
    /// Keeps in `list` the picture shown of what changed too little to show: a command drawn as remembered
    /// but for colours of the same 8-bit values and corners less than a pixel from where they are shown
    /// gets the remembered vertices back, as long as it is still moving. So a slow movement is drawn a
    /// pixel at a time, and where it stops it is drawn where it is. Call it on every frame's list, drawn
    /// or not, before Compare.
    void Hold(DrawList& list);
    /// Keeps `list` as the picture shown (storage is reused from frame to frame).
    void Remember(const DrawList& list);
    /// Forgets the picture: the next list differs everywhere.
    void Forget() { m_valid = false; }

  private:
    /// A texture as drawn: which one, which pixels, how sampled. No pointer is kept past the frame.
    struct TextureStamp {
        std::uint64_t id = 0, version = 0;
        int filter = 0, wrap = 0;
        bool operator==(const TextureStamp&) const = default;
    };
    static TextureStamp StampOf(const Texture2D* texture);
    /// Each triangle's command into `commandOf`; false unless the commands run one after another over
    /// whole triangles and every vertex.
    static bool Index(const DrawList& list, std::vector<std::uint32_t>& commandOf);
    bool Same(const DrawList& list) const;
    /// Whether command `now` of a new list draws as remembered command `was` does.
    bool Alike(const DrawCommand& now, std::uint32_t was) const;
    /// Whether triangle `now` of `list` draws as remembered triangle `was`.
    bool SameTriangle(const DrawList& list, std::uint32_t now, std::uint32_t was) const;

    /// Adds a changed triangle's bounds to the parts of the change, only where its texture shows.
    void AddTriangle(const Vertex* v, const ShownArea& shown);
    /// Adds a box to the parts of the change.
    void AddBox(Rect r);
    Change Changed() const;

    bool m_valid = false;
    std::vector<Rect> m_parts;
    DrawList m_list;                         // its commands hold no texture pointers
    std::vector<TextureStamp> m_textures;    // one per command
    std::vector<ShownArea> m_shown;          // one per command
    std::vector<std::uint32_t> m_commandOf;  // the remembered list's, per triangle
    bool m_indexed = false;
    std::vector<std::uint32_t> m_newCommandOf;   // the compared list's
    std::vector<Vector2> m_placed, m_newPlaced;  // the last list's corners as built, before Hold
};

}  // namespace engine
