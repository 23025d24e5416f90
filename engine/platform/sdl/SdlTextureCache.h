#pragma once
// The GPU copies of the draw list's textures: uploaded on first use, then only the rectangle the last
// Apply changed; copies not drawn for a while are freed (their texture may be gone). A texture that can
// make its pixels again (a sprite's file) frees them once uploaded.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

/// Whether `renderer` is SDL's software renderer (it draws into memory), not a GPU driver's.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

class SdlTextureCache {
  public:
    /// Uploads through `renderer` (not owned; it must outlive the cache); `topRowFirst` turns the rows over,
    /// so row 0 of SDL's texture is the picture's top row.
    explicit SdlTextureCache(SDL_Renderer* renderer, bool topRowFirst = false);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The SDL texture with `texture`'s current pixels (its row 0, the bottom row, first unless turned over),
    /// uploading what changed since it was last drawn; nullptr when the texture is empty or SDL fails.
    SDL_Texture* Get(const Texture2D& texture);
    /// Counts `texture` as drawn this frame without uploading anything: it is in the frame's list, outside
    /// the part drawn. (Its copy would otherwise go, and a texture that freed its pixels be made again.)
    void Keep(const Texture2D& texture);
    /// Ends a frame: frees copies not drawn for `kKeepFrames` frames.
    void EndFrame();
    /// Frees every copy (the device lost them, or the renderer goes away).
    void Clear();
    /// Called with the id of each texture freed on this thread, whether or not it has a copy here (what
    /// else the renderer keeps of it can go).
    void SetOnGone(std::function<void(std::uint64_t id)> onGone) { m_onGone = std::move(onGone); }

    /// Copies held.
    std::size_t size() const { return m_entries.size(); }
    /// Pixel bytes sent to SDL since the last ResetUploadCount.
    std::size_t uploadedBytes() const { return m_uploaded; }
    void ResetUploadCount() { m_uploaded = 0; }

    /// Frames a copy is kept without being drawn.
    static constexpr std::uint64_t kKeepFrames = 120;

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        int filter = -1;
        std::uint64_t lastUsed = 0;
    };
    void Upload(const Texture2D& texture, Entry& entry);
    void LetGoOfFreed();

    SDL_Renderer* m_renderer;
    bool m_topRowFirst;
    bool m_gpu;                // SDL draws on a GPU driver (not its software renderer)
    bool m_drawnSince = true;  // textures were drawn since the driver was last made to let go of freed ones
    std::unordered_map<const Texture2D*, Entry> m_entries;
    std::function<void(std::uint64_t)> m_onGone;
    std::uint64_t m_frame = 0;
    std::size_t m_uploaded = 0;
};

}  // namespace engine
