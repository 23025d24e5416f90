#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlMasks.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/UvSplitter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The stencil holds 8 bits: refs outside 0..255 count as the nearest.
int Ref(const DrawCommand& cmd) { return std::clamp(cmd.stencilRef, 0, 255); }

bool InRange(const DrawList& list, const DrawCommand& cmd) {
    return static_cast<size_t>(cmd.firstVertex) + cmd.vertexCount <= list.vertices.size();
}
}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer;
    SdlTextureCache textures;
    SdlMasks masks;
    std::vector<Vertex> split;    // texture coordinates cut into [0, 1]
    std::vector<SDL_Vertex> sdl;  // what SDL draws
    int width = 0, height = 0;    // output pixels
    float sx = 1, sy = 1;         // draw-list pixels to output pixels
    std::size_t lastUpload = 0;

    explicit Impl(SDL_Renderer* r) : renderer(r), textures(r), masks(r) {}

    // Output pixels (top left origin) the command's triangles cover, within its clip rect.
    SdlMasks::Box Bounds(const DrawList& list, const DrawCommand& cmd) const {
        if (!InRange(list, cmd)) return {};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::uint32_t i = 0; i < cmd.vertexCount; ++i) {
            const Vector2 p = list.vertices[cmd.firstVertex + i].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (x1 < x0) return {};
        auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.f, -1.f, 1e6f)); };
        auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.f, -1.f, 1e6f)); };
        SdlMasks::Box box{lo(x0 * sx), lo(static_cast<float>(height) - y1 * sy), hi(x1 * sx),
                          hi(static_cast<float>(height) - y0 * sy)};
        box = box.Intersect({0, 0, width, height});
        if (cmd.clip) box = box.Intersect(ClipBox(cmd.clipRect));
        return box;
    }

    // A clip rect keeps the pixels whose centres lie inside it.
    SdlMasks::Box ClipBox(const Rect& r) const {
        int x0 = static_cast<int>(std::lround(r.x * sx)),
            x1 = static_cast<int>(std::lround((r.x + r.width) * sx));
        int y0 = static_cast<int>(std::lround(r.y * sy)),
            y1 = static_cast<int>(std::lround((r.y + r.height) * sy));
        return {x0, height - y1, x1, height - y0};
    }

    // Sets the command's clip on the current target; false when it leaves nothing to draw.
    bool ApplyClip(const DrawCommand& cmd) {
        if (!cmd.clip) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return true;
        }
        SdlMasks::Box b = ClipBox(cmd.clipRect);
        if (b.empty()) return false;
        const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_RenderSetClipRect(renderer, &rect);
        return true;
    }

    // Turns the command's vertices into SDL's: y flipped, texture coordinates cut into [0, 1] (v needs no
    // flip: the texture's row 0 went up first, so v = 0 is row 0 in both). Returns the
    // texture (nullptr for colour alone); false when there is nothing to draw.
    // A writer's colour is not drawn, only its coverage (the texture's alpha): `coverage` makes it white.
    bool Convert(const DrawList& list, const DrawCommand& cmd, SDL_Texture*& texture, bool coverage = false) {
        texture = nullptr;
        if (cmd.vertexCount < 3 || !InRange(list, cmd)) return false;
        const Vertex* v = list.vertices.data() + cmd.firstVertex;
        std::uint32_t count = cmd.vertexCount - cmd.vertexCount % 3;
        if (cmd.texture) {
            texture = textures.Get(*cmd.texture);
            if (!texture) return false;
            if (UvSplitter::NeedsSplit(v, count)) {
                split.clear();
                UvSplitter::Append(v, count,
                                   cmd.repeat || cmd.texture->wrapMode == Texture2D::WrapMode::Repeat, split);
                v = split.data();
                count = static_cast<std::uint32_t>(split.size());
            }
        }
        sdl.resize(count);
        const auto h = static_cast<float>(height);
        for (std::uint32_t i = 0; i < count; ++i) {
            SDL_Vertex& o = sdl[i];
            o.position = {v[i].position.x * sx, h - v[i].position.y * sy};
            o.color = coverage ? SDL_Color{255, 255, 255, 255} : ToSdl(v[i].color);
            o.tex_coord = texture
                              ? SDL_FPoint{std::clamp(v[i].uv.x, 0.f, 1.f), std::clamp(v[i].uv.y, 0.f, 1.f)}
                              : SDL_FPoint{0, 0};
        }
        return count >= 3;
    }

    void Submit(SDL_Texture* texture, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderGeometry(renderer, texture, sdl.data(), static_cast<int>(sdl.size()), nullptr, 0);
    }

    void Draw(const DrawList& list, const DrawCommand& cmd) {
        SDL_Texture* texture = nullptr;
        if (Convert(list, cmd, texture) && ApplyClip(cmd)) Submit(texture);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m(std::make_unique<Impl>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const DrawList& list) {
    Impl& s = *m;
    s.textures.ResetUploadCount();
    SDL_SetRenderTarget(s.renderer, nullptr);
    if (SDL_GetRendererOutputSize(s.renderer, &s.width, &s.height) != 0) return;
    s.sx = list.width > 0 ? static_cast<float>(s.width) / static_cast<float>(list.width) : 1.f;
    s.sy = list.height > 0 ? static_cast<float>(s.height) / static_cast<float>(list.height) : 1.f;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(s.renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(s.renderer);
    bool refZeroTested = false;
    for (const DrawCommand& cmd : list.commands)
        refZeroTested = refZeroTested || (cmd.stencil == StencilOp::Test && Ref(cmd) == 0);
    s.masks.BeginFrame(s.width, s.height, refZeroTested);

    const auto& commands = list.commands;
    for (size_t i = 0; i < commands.size();) {
        const DrawCommand& cmd = commands[i];
        if (cmd.stencil == StencilOp::Test) {
            // A run of testers of one ref shares one layer.
            size_t end = i;
            SdlMasks::Box bounds;
            while (end < commands.size() && commands[end].stencil == StencilOp::Test &&
                   Ref(commands[end]) == Ref(cmd))
                bounds = bounds.Union(s.Bounds(list, commands[end++]));
            if (s.masks.BeginTest(Ref(cmd), bounds)) {
                for (size_t k = i; k < end; ++k) s.Draw(list, commands[k]);
                s.masks.EndTest();
            }
            i = end;
            continue;
        }
        if (cmd.stencil == StencilOp::Write) {
            SDL_Texture* texture = nullptr;
            const SdlMasks::Box bounds = s.Bounds(list, cmd);
            if (!bounds.empty() && s.Convert(list, cmd, texture, true)) {
                if (s.masks.BeginWrite(Ref(cmd), bounds)) {
                    if (s.ApplyClip(cmd)) s.Submit(texture);
                    s.masks.EndWrite();
                }
                for (int k = 0; k < s.masks.count(); ++k) {
                    if (!s.masks.BeginErase(k, Ref(cmd), bounds)) continue;
                    if (s.ApplyClip(cmd)) s.Submit(texture, static_cast<SDL_BlendMode>(s.masks.eraseBlend()));
                    s.masks.EndWrite();
                }
            }
        } else {
            s.Draw(list, cmd);
        }
        ++i;
    }
    SDL_RenderSetClipRect(s.renderer, nullptr);
    s.lastUpload = s.textures.uploadedBytes();
    s.textures.EndFrame();
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_SetRenderTarget(m->renderer, nullptr);
    if (SDL_GetRendererOutputSize(m->renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_RenderSetClipRect(m->renderer, nullptr);
    if (SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
        return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

void SdlRenderer::Present() { SDL_RenderPresent(m->renderer); }

void SdlRenderer::ResetDevice() {
    m->textures.Clear();
    m->masks.Clear();
}

bool SdlRenderer::gpuMasks() const { return m->masks.gpu(); }

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m->renderer, &info) == 0 && info.name ? info.name : "";
}

std::size_t SdlRenderer::cachedTextures() const { return m->textures.size(); }

std::size_t SdlRenderer::lastUploadBytes() const { return m->lastUpload; }

}  // namespace engine
