#pragma once
// SDL's software renderer draws a scaled or mirrored copy of a texture by making the whole copy anew on
// every draw and only then clipping it: a frame that draws a small area pays for every sprite it touches
// in full. These are such copies made once, at their size on screen and mirrored as drawn, so that
// drawing one is a plain clipped copy of the pixels inside the clip. Every copy of a frame goes through
// them, so a frame drawn in parts gives exactly the frame drawn whole.
// The least recently drawn go once they hold more than a budget, and any not drawn for a few seconds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine {

class SdlScaledCopies {
  public:
    /// Makes copies through `renderer` (not owned; it must outlive this).
    explicit SdlScaledCopies(SDL_Renderer* renderer);
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    /// What a texture holds: its id and version (a texture's upload is the same pixels while they hold).
    struct Source {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0, version = 0;
    };
    /// `src` of the texture at `width`×`height`, mirrored by `flip` (SDL_RendererFlip), with the
    /// texture's scale mode; nullptr when bigger than `maxPixels` or SDL fails. The current render target
    /// and clip stay as they were.
    SDL_Texture* Get(const Source& source, const SDL_Rect& src, int width, int height, int flip,
                     std::size_t maxPixels);
    /// Ends a frame: copies not drawn for kKeepFrames frames go, and the least recently drawn while all of
    /// them hold more than `budget` bytes.
    void EndFrame(std::size_t budget);
    /// Frames a copy is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 300;
    /// Frees the copies of texture `id` (it is gone).
    void Drop(std::uint64_t id);
    /// Frees every copy.
    void Clear();
    /// Copies held, and their bytes.
    std::size_t size() const { return m_entries.size(); }
    std::size_t bytes() const { return m_bytes; }
    /// Bytes of the copies drawn since the last EndFrame.
    std::size_t frameBytes() const { return m_frameBytes; }

  private:
    struct Key {
        std::uint64_t id = 0, version = 0;
        SDL_Rect src{};
        int width = 0, height = 0, flip = 0, scale = 0;
        bool operator==(const Key& o) const;
    };
    struct Entry {
        Key key;
        SDL_Texture* copy = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(const Source& source, const Key& key);
    /// Mirrors the picture in m_pixels (width × height, RGBA).
    void Mirror(int flip, int width, int height);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    std::size_t m_bytes = 0, m_frameBytes = 0;
    std::uint64_t m_frame = 1;
    std::vector<std::uint8_t> m_pixels;  // a picture being mirrored
};

}  // namespace engine
