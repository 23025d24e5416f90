#include "engine/platform/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFreed.h"

namespace engine {

namespace {
const SdlTextureCache* g_listening = nullptr;  // the cache told of freed textures
// A copy this large is worth a draw to get back at once.
constexpr int kLetGoPixels = 256 * 256;

}  // namespace

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, bool topRowFirst)
    : m_renderer(renderer), m_topRowFirst(topRowFirst), m_gpu(!IsSoftwareRenderer(renderer)) {
    // A copy goes with its texture (a scene's pictures as the next scene's are made). Textures freed on
    // other threads were never drawn here; any other copy left goes when its keep runs out.
    g_listening = this;
    SetTextureFreedListener([this, thread = std::this_thread::get_id()](const Texture2D& texture) {
        if (std::this_thread::get_id() != thread) return;
        if (m_onGone) m_onGone(texture.id());
        auto it = m_entries.find(&texture);
        if (it == m_entries.end() || it->second.id != texture.id()) return;
        SDL_DestroyTexture(it->second.texture);
        m_entries.erase(it);
        if (texture.width() * texture.height() >= kLetGoPixels) LetGoOfFreed();
    });
}

// A GL driver may hold on to the textures the last frame drew onto a framebuffer, freed or not, until it next
// draws there (Mesa's llvmpipe does where the window is shown by copies from its back buffer): a new scene's
// pictures would be made and uploaded beside the last scene's. A point that leaves every pixel as it is makes
// it let go now; once after each frame's drawing is enough.
void SdlTextureCache::LetGoOfFreed() {
    if (!m_gpu || !m_drawnSince) return;
    m_drawnSince = false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(m_renderer, &blend);
    const SDL_BlendMode keep =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (SDL_SetRenderDrawBlendMode(m_renderer, keep) != 0) return;
    SDL_RenderDrawPoint(m_renderer, 0, 0);
    SDL_RenderFlush(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, blend);
}

SdlTextureCache::~SdlTextureCache() {
    if (g_listening == this) {
        SetTextureFreedListener(nullptr);
        g_listening = nullptr;
    }
    Clear();
}

SDL_Texture* SdlTextureCache::Get(const Texture2D& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    Entry& e = m_entries[&texture];
    if (e.texture && e.id != texture.id()) {  // a new texture where a freed one lived
        SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture.width(), texture.height());
        if (!e.texture) {
            Debug::LogError(std::string("SdlRenderer: cannot make a texture: ") + SDL_GetError());
            m_entries.erase(&texture);
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.id = texture.id();
        e.version = 0;
    }
    if (e.version != texture.version()) Upload(texture, e);
    int filter = texture.filterMode == Texture2D::FilterMode::Point ? 0 : 1;
    if (e.filter != filter) {
        SDL_SetTextureScaleMode(e.texture, filter == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        e.filter = filter;
    }
    e.lastUsed = m_frame;
    m_drawnSince = true;
    return e.texture;
}

void SdlTextureCache::Upload(const Texture2D& texture, Entry& e) {
    const int w = texture.width();
    const Color32* pixels = texture.GetPixels32().data();
    // One Apply since the last upload: only its rectangle changed. Otherwise the whole picture.
    Texture2D::DirtyRect r{0, 0, w, texture.height()};
    bool uploaded = true;
    if (e.version != 0 && e.version + 1 == texture.version()) r = texture.lastApplied();
    if (r.w > 0 && r.h > 0) {
        // Rows go up as they are (v = 0 is row 0 in SDL's texture too), or turned over: the last row first.
        const int y = m_topRowFirst ? texture.height() - r.y - r.h : r.y;
        const SDL_Rect rect{r.x, y, r.w, r.h};
        const int row = m_topRowFirst ? r.y + r.h - 1 : r.y;
        const Color32* first =
            pixels + static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(r.x);
        if (SDL_UpdateTexture(e.texture, &rect, first, m_topRowFirst ? -w * 4 : w * 4) != 0) {
            Debug::LogError(std::string("SdlRenderer: texture upload failed: ") + SDL_GetError());
            uploaded = false;
        }
        m_uploaded += static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4;
    }
    e.version = texture.version();
    // The device holds the picture now: one its source can make again needs no copy on the CPU.
    if (uploaded) texture.ReleasePixels();
}

void SdlTextureCache::Keep(const Texture2D& texture) {
    auto it = m_entries.find(&texture);
    if (it != m_entries.end() && it->second.id == texture.id()) it->second.lastUsed = m_frame;
}

void SdlTextureCache::EndFrame() {
    ++m_frame;
    if (m_frame % 30 != 0) return;  // a sweep now and then is enough
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextureCache::Clear() {
    for (auto& [key, e] : m_entries) SDL_DestroyTexture(e.texture);
    m_entries.clear();
}

}  // namespace engine
