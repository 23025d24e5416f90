/*
 * Keeps copies of textures already cropped, scaled and mirrored to the size they are drawn at, so
 * repeated draws need not scale again. A lookup stamps the matching copy with the current frame
 * number, or renders a new one through a temporary change of render target. Ending a frame drops
 * copies by age and by a byte budget, judged from those stamps, and then advances the frame
 * number. The running byte total must match the copies held, so each path that destroys a texture
 * also adjusts it.
 */
#include "engine/platform/sdl/SdlScaledCopies.h"

#include <algorithm>

namespace engine {
namespace {
// Four bytes per RGBA32 pixel, so 100 by 50 gives 20000. The casts come before the multiplication
// so that large sizes don't overflow int.
std::size_t Bytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

// Since the version is compared, a changed source misses its older copies, which stay until they
// age out, exceed the budget or are dropped by id.
bool SdlScaledCopies::Key::operator==(const Key& o) const {
    return id == o.id && version == o.version && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
           src.h == o.src.h && width == o.width && height == o.height && flip == o.flip && scale == o.scale;
}

SdlScaledCopies::SdlScaledCopies(SDL_Renderer* renderer) : m_renderer(renderer) {}

// Must run while the SDL renderer still exists, because destroying the renderer frees its textures
// too.
SdlScaledCopies::~SdlScaledCopies() { Clear(); }

SDL_Texture* SdlScaledCopies::Get(const Source& source, const SDL_Rect& src, int width, int height, int flip,
                                  std::size_t maxPixels) {
    // The limit counts pixels, not bytes: 200 by 100 is refused when maxPixels is 10000. Null also
    // comes back when making the copy fails.
    if (!source.texture || width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels)
        return nullptr;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(source.texture, &scale);
    const Key key{source.id, source.version, src, width, height, flip, static_cast<int>(scale)};
    for (Entry& e : m_entries)
        if (e.key == key) {
            // Counted once per frame for each copy: a 20000-byte copy drawn three times adds
            // 20000, not 60000.
            if (e.lastUsed != m_frame) m_frameBytes += Bytes(width, height);
            e.lastUsed = m_frame;
            return e.copy;
        }
    SDL_Texture* copy = Make(source, key);
    if (!copy) return nullptr;
    m_entries.push_back({key, copy, m_frame});
    m_bytes += Bytes(width, height);
    m_frameBytes += Bytes(width, height);
    return copy;
}

SDL_Texture* SdlScaledCopies::Make(const Source& source, const Key& key) {
    SDL_Texture* copy = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          key.width, key.height);
    if (!copy) return nullptr;
    // Scaled as SDL scales, without blending or tint: the picture SDL's own copy would blend in.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(m_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source.texture, &blend);
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(source.texture, &a);

    bool made = SDL_SetRenderTarget(m_renderer, copy) == 0;
    if (made) {
        // The key holds no tint or blend mode, so neither may be baked into the pixels. Without
        // blending, the source's alpha is written as it is and the new texture needs no clearing
        // first.
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(source.texture, 255);
        made = SDL_RenderCopy(m_renderer, source.texture, &key.src, nullptr) == 0;
        SDL_SetTextureBlendMode(source.texture, blend);
        SDL_SetTextureColorMod(source.texture, r, g, b);
        SDL_SetTextureAlphaMod(source.texture, a);
        // Mirrored here: SDL's mirroring copy would go through its rotation code, many times slower.
        if (made && key.flip != SDL_FLIP_NONE) {
            const std::size_t row = static_cast<std::size_t>(key.width) * 4;
            m_pixels.resize(row * static_cast<std::size_t>(key.height));
            // Reads from the current render target, so this must happen before the caller's target
            // is restored.
            made = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_pixels.data(),
                                        static_cast<int>(row)) == 0;
            Mirror(key.flip, key.width, key.height);
            made = made && SDL_UpdateTexture(copy, nullptr, m_pixels.data(), static_cast<int>(row)) == 0;
            std::vector<std::uint8_t>().swap(m_pixels);  // as big as the copy: not kept for the next one
        }
    }
    // Target first, then clip, because the clip rectangle applies to whichever target is current.
    SDL_SetRenderTarget(m_renderer, target);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    return copy;
}

// Swaps whole 32-bit pixels in place; with both flags set the result is a half turn. Height must
// be at least 1, which Get ensures, or the bottom index would wrap around. With height 5, rows 0
// and 4 swap, then 1 and 3, and row 2 stays.
void SdlScaledCopies::Mirror(int flip, int width, int height) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_pixels.data());
    const auto w = static_cast<std::size_t>(width);
    if (flip & SDL_FLIP_VERTICAL)
        for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom;
             ++top, --bottom)
            std::swap_ranges(pixels + top * w, pixels + top * w + w, pixels + bottom * w);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < height; ++y)
            std::reverse(pixels + static_cast<std::size_t>(y) * w,
                         pixels + (static_cast<std::size_t>(y) + 1) * w);
}

void SdlScaledCopies::EndFrame(std::size_t budget) {
    if (m_frame % 30 == 0)  // now and then: copies not drawn for a while (a scene left behind) go
        std::erase_if(m_entries, [this](const Entry& e) {
            // The sweep runs every 30 frames, so a copy can outlast the limit by up to 29 frames.
            if (m_frame - e.lastUsed <= kKeepFrames) return false;
            SDL_DestroyTexture(e.copy);
            m_bytes -= Bytes(e.key.width, e.key.height);
            return true;
        });
    if (m_bytes > budget) {
        // Oldest first; what this frame drew stays.
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& x, const Entry& y) { return x.lastUsed < y.lastUsed; });
        size_t gone = 0;
        // With three copies of 20000 bytes and a budget of 50000, dropping the oldest leaves 40000
        // and the loop stops. The total can stay above budget when the remaining copies were all
        // used this frame.
        while (gone < m_entries.size() && m_bytes > budget && m_entries[gone].lastUsed < m_frame) {
            SDL_DestroyTexture(m_entries[gone].copy);
            m_bytes -= Bytes(m_entries[gone].key.width, m_entries[gone].key.height);
            ++gone;
        }
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    // Advanced last, since the budget pass above recognises this frame's copies by their stamp
    // equalling m_frame.
    ++m_frame;
    m_frameBytes = 0;
}

// Removes the copies of every version, size and flip made from this source.
void SdlScaledCopies::Drop(std::uint64_t id) {
    std::erase_if(m_entries, [&](const Entry& e) {
        if (e.key.id != id) return false;
        SDL_DestroyTexture(e.copy);
        m_bytes -= Bytes(e.key.width, e.key.height);
        return true;
    });
}

void SdlScaledCopies::Clear() {
    for (Entry& e : m_entries) SDL_DestroyTexture(e.copy);
    m_entries.clear();
    m_bytes = m_frameBytes = 0;
}

}  // namespace engine
