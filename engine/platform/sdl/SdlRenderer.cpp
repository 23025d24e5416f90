#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/AreaSplitter.h"
#include "engine/platform/sdl/SdlAreaPresent.h"
#include "engine/platform/sdl/SdlMasks.h"
#include "engine/platform/sdl/SdlScaledCopies.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/platform/sdl/UvSplitter.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownArea.h"
#include "engine/render/SpriteRaster.h"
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

// SDL's software renderer cuts corners to whole pixels: rounded first, they cover the pixel centres
// the triangle covers.
float Whole(float v) { return std::floor(v + 0.5f); }

bool Near(float a, float b, float within = 1e-3f) { return std::fabs(a - b) <= within; }

// A texture coordinate times the texture's size, when it lands on a whole texel.
bool WholeTexel(float uv, int size, int& texel) {
    const float t = uv * static_cast<float>(size);
    texel = static_cast<int>(std::lround(t));
    return Near(t, static_cast<float>(texel));
}

// A copy of a texture rectangle onto an output rectangle. Or, where the quad's edges fall between texels (a
// sliding texture), of the part `in` of the texture scaled whole to `width`×`height`.
struct Copy {
    SDL_Rect src{};
    SDL_FRect dst{};
    int flip = SDL_FLIP_NONE;
    bool part = false;
    SDL_Rect in{};
    int width = 0, height = 0;
};

// A whole number of pixels, when `v` is one.
bool WholePixels(float v, int& pixels) {
    pixels = static_cast<int>(std::lround(v));
    return Near(v, static_cast<float>(pixels), 1e-2f);
}

// The output rectangle `copy.dst` shows texture coordinates u0..u1, v0..v1 (left to right, top to bottom):
// whether that is a part of whole pixels of the texture scaled whole to a whole number of pixels.
bool AsPart(float u0, float u1, float v0, float v1, Copy& copy) {
    if (u0 == u1 || v0 == v1) return false;
    float fw = copy.dst.w / std::fabs(u1 - u0), fh = copy.dst.h / std::fabs(v1 - v0);
    int x = 0, y = 0;
    // Mirrored, the copy's first column is the texture's last.
    if (!WholePixels(fw, copy.width) || !WholePixels(fh, copy.height) ||
        !WholePixels((u0 < u1 ? u0 : 1 - u0) * fw, x) || !WholePixels((v0 < v1 ? v0 : 1 - v0) * fh, y))
        return false;
    copy.in = {x, y, static_cast<int>(copy.dst.w), static_cast<int>(copy.dst.h)};
    if (x < 0 || y < 0 || x + copy.in.w > copy.width || y + copy.in.h > copy.height) return false;
    copy.flip = (u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (v0 > v1 ? SDL_FLIP_VERTICAL : 0);
    copy.part = true;
    return true;
}

// A copy within a pixel of the texture's own size and not mirrored is drawn as it is, a plain copy of its
// pixels (SDL's quickest), up to a pixel short or over at the right and bottom edges: a picture made at the
// size it is shown needs no scaled copy. False for any other.
bool AsUnscaled(int tw, int th, Copy& copy) {
    if (copy.flip != SDL_FLIP_NONE) return false;
    if (copy.part) {
        if (std::abs(copy.width - tw) > 1 || std::abs(copy.height - th) > 1) return false;
        copy.src = {copy.in.x, copy.in.y, std::min(copy.in.w, tw - copy.in.x),
                    std::min(copy.in.h, th - copy.in.y)};
        if (copy.src.w <= 0 || copy.src.h <= 0) return false;
        copy.part = false;
    } else if (std::fabs(copy.dst.w - static_cast<float>(copy.src.w)) > 1 ||
               std::fabs(copy.dst.h - static_cast<float>(copy.src.h)) > 1) {
        return false;
    }
    copy.dst.w = static_cast<float>(copy.src.w);
    copy.dst.h = static_cast<float>(copy.src.h);
    return true;
}

// Whether six vertices (two triangles sharing an edge, as a quad is drawn) fill an axis-aligned
// rectangle with a rectangle of whole texels, in one colour; `copy` then draws the same.
bool AsCopy(const SDL_Vertex* v, int tw, int th, Copy& copy) {
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y &&
               a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
    };
    if (!same(v[0], v[3]) || !same(v[2], v[4])) return false;
    const SDL_Vertex* corner[4] = {&v[0], &v[1], &v[2], &v[5]};
    for (const SDL_Vertex* c : corner)
        if (std::memcmp(&c->color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    // Corners 0-1 and 2-3 share x and u, 1-2 and 3-0 share y and v; or the other way round.
    auto aligned = [&](int i, int j, bool vertical) {
        const SDL_Vertex &a = *corner[i], &b = *corner[j];
        return vertical ? Near(a.position.x, b.position.x) && a.tex_coord.x == b.tex_coord.x
                        : Near(a.position.y, b.position.y) && a.tex_coord.y == b.tex_coord.y;
    };
    const bool first =
        aligned(0, 1, true) && aligned(1, 2, false) && aligned(2, 3, true) && aligned(3, 0, false);
    const bool second =
        aligned(0, 1, false) && aligned(1, 2, true) && aligned(2, 3, false) && aligned(3, 0, true);
    if (!first && !second) return false;
    // `left` and `right` differ in x, `top` and `bottom` in y.
    const SDL_Vertex& a = *corner[0];
    const SDL_Vertex& b = first ? *corner[3] : *corner[1];  // a's neighbour along x
    const SDL_Vertex& c = first ? *corner[1] : *corner[3];  // a's neighbour along y
    const SDL_Vertex &left = a.position.x <= b.position.x ? a : b, &right = &left == &a ? b : a;
    const SDL_Vertex &top = a.position.y <= c.position.y ? a : c, &bottom = &top == &a ? c : a;
    const float x0 = Whole(left.position.x), x1 = Whole(right.position.x);
    const float y0 = Whole(top.position.y), y1 = Whole(bottom.position.y);
    copy.dst = {x0, y0, x1 - x0, y1 - y0};
    copy.part = false;
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!WholeTexel(left.tex_coord.x, tw, u0) || !WholeTexel(right.tex_coord.x, tw, u1) ||
        !WholeTexel(top.tex_coord.y, th, v0) || !WholeTexel(bottom.tex_coord.y, th, v1) || u0 == u1 ||
        v0 == v1)
        return copy.dst.w > 0 && copy.dst.h > 0 &&
               AsPart(left.tex_coord.x, right.tex_coord.x, top.tex_coord.y, bottom.tex_coord.y, copy);
    copy.src = {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    copy.flip = (u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (v0 > v1 ? SDL_FLIP_VERTICAL : 0);
    return true;
}
}  // namespace

// Shares of the screen: a GPU starts keeping its picture for changes up to the small one and goes back to
// drawing whole frames straight to the back buffer over the large one. Where the window can show a part
// alone, only that part is copied from the kept picture, and keeping it pays off for larger changes.
struct Shares {
    float small, large;
};
constexpr Shares kWholeCopy{0.25f, 0.4f}, kPartCopy{0.6f, 0.75f};

// The list's pixels a pass over the list costs about as much as drawing (llvmpipe, a few layers deep).
constexpr float kPassPixels = 256 * 256;

// The largest scaled copy SDL's software renderer keeps, in screenfuls.
constexpr std::size_t kLargestCopy = 6;

struct SdlRenderer::Impl {
    SDL_Renderer* renderer;
    SdlTextureCache textures;
    SdlMasks masks;
    SdlScaledCopies copies;  // SDL's software renderer only
    SdlAreaPresent areaPresent;
    const Texture2D* source = nullptr;  // the texture of the command being drawn
    const bool software;                // SDL's software renderer: see SubmitSoftware
    const bool inWindow;                // the picture is kept where it is drawn (the window or back buffer)
    std::vector<Vertex> turned;         // SDL's software renderer: v turned over as its textures are
    std::vector<Vertex> split;          // texture coordinates cut into [0, 1]
    std::vector<SDL_Vertex> sdl;        // what SDL draws
    std::vector<SDL_Vertex> pieces;     // large triangles cut for the software renderer
    int width = 0, height = 0;          // output pixels
    float sx = 1, sy = 1;               // draw-list pixels to output pixels
    std::size_t lastUpload = 0;
    int passes = 0;  // over the last frame's list
    std::uint64_t presents = 0;
    // The picture kept between frames, so a frame can draw only what changed. SDL's software renderer
    // draws into the window's memory, which keeps it; so does the back buffer where the window is shown by
    // copying parts of it (GLX_MESA_copy_sub_buffer leaves it as it is), the frame never swapped. Elsewhere
    // a GPU's back buffer does not keep it, so the GPU draws into this texture, copied to the back buffer
    // at the end of each frame. That copy costs about a screenful of drawing, so the GPU keeps its picture
    // there only while the changes stay small.
    SDL_Texture* canvas = nullptr;
    bool keepOnGpu = false;
    int canvasWidth = 0, canvasHeight = 0;
    int drawnWidth = 0, drawnHeight = 0;      // the size of the picture kept
    int swappedWidth = 0, swappedHeight = 0;  // the output's size at the last swap (a kept back buffer)
    SdlMasks::Box area;                       // output pixels this frame draws
    bool whole = true;                        // area is the whole output
    bool showArea = false;                    // the window shows only the parts of the frame drawn
    std::vector<SDL_Rect> shown;              // those parts

    explicit Impl(SDL_Renderer* r)
        : renderer(r),
          textures(r, IsSoftwareRenderer(r)),
          masks(r),
          copies(r),
          areaPresent(r),
          software(IsSoftwareRenderer(r)),
          inWindow(software || areaPresent.fromBackBuffer()) {
        // SDL's software renderer scales a picture slowly, and a scaled copy doubles it: pictures come at
        // the size they are shown. A gone texture's scaled copies go with it, before a new scene's are made
        // beside them.
        SpriteRaster::MakeAtShownSize(software);
        textures.SetOnGone([this](std::uint64_t id) { copies.Forget(id); });
    }
    ~Impl() {
        textures.SetOnGone(nullptr);  // the copies go before the cache
        if (software) SpriteRaster::MakeAtShownSize(false);
        DropCanvas();
    }

    void DropCanvas() {
        if (canvas) SDL_DestroyTexture(canvas);
        canvas = nullptr;
        drawnWidth = drawnHeight = 0;
    }

    // The texture the frame is drawn into (nullptr: the window), made at the output's size; false when
    // the picture cannot be kept.
    bool Target(SDL_Texture*& screen) {
        screen = nullptr;
        if (inWindow) return true;
        if (canvas && canvasWidth == width && canvasHeight == height) return screen = canvas, true;
        DropCanvas();
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
            return false;
        canvas =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!canvas) return false;
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
        canvasWidth = width;
        canvasHeight = height;
        screen = canvas;
        return true;
    }

    // Output pixels (top left origin) covering the list's pixels x0..x1, y0..y1, a pixel more each side.
    SdlMasks::Box ToOutput(float x0, float y0, float x1, float y1) const {
        auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.f, -1.f, 1e6f)); };
        auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.f, -1.f, 1e6f)); };
        const SdlMasks::Box box{lo(x0 * sx), lo(static_cast<float>(height) - y1 * sy), hi(x1 * sx),
                                hi(static_cast<float>(height) - y0 * sy)};
        return box.Intersect({0, 0, width, height});
    }

    // Output pixels (top left origin) the command's triangles cover where their texture shows, within
    // its clip rect.
    SdlMasks::Box Bounds(const DrawList& list, const DrawCommand& cmd) const {
        if (!InRange(list, cmd)) return {};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        const ShownArea shown(cmd);
        Rect r;
        for (std::uint32_t i = 0; i + 3 <= cmd.vertexCount; i += 3) {
            if (!shown.Of(&list.vertices[cmd.firstVertex + i], r)) continue;
            x0 = std::min(x0, r.x), x1 = std::max(x1, r.x + r.width);
            y0 = std::min(y0, r.y), y1 = std::max(y1, r.y + r.height);
        }
        if (x1 < x0) return {};
        SdlMasks::Box box = ToOutput(x0, y0, x1, y1).Intersect(area);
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

    // Sets the command's clip, within the frame's area, on the current target; false when it leaves
    // nothing to draw.
    bool ApplyClip(const DrawCommand& cmd) {
        if (!cmd.clip && whole) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return true;
        }
        SdlMasks::Box b = cmd.clip ? ClipBox(cmd.clipRect).Intersect(area) : area;
        if (b.empty()) return false;
        const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_RenderSetClipRect(renderer, &rect);
        return true;
    }

    // Turns the command's vertices into SDL's: y flipped, texture coordinates cut into [0, 1] (v needs no
    // flip on a GPU: the texture's row 0 went up first, so v = 0 is row 0 in both). Returns the
    // texture (nullptr for colour alone); false when there is nothing to draw.
    // A writer's colour is not drawn, only its coverage (the texture's alpha): `coverage` makes it white.
    bool Convert(const DrawList& list, const DrawCommand& cmd, SDL_Texture*& texture, bool coverage = false) {
        texture = nullptr;
        source = cmd.texture;
        if (cmd.vertexCount < 3 || !InRange(list, cmd)) return false;
        const Vertex* v = list.vertices.data() + cmd.firstVertex;
        std::uint32_t count = cmd.vertexCount - cmd.vertexCount % 3;
        if (cmd.texture) {
            texture = textures.Get(*cmd.texture);
            if (!texture) return false;
            if (software) {  // its textures are turned over: an upright picture is an unmirrored copy
                turned.assign(v, v + count);
                for (Vertex& t : turned) t.uv.y = 1 - t.uv.y;
                v = turned.data();
            }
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
        if (software)
            SubmitSoftware(texture, blend);
        else
            SDL_RenderGeometry(renderer, texture, sdl.data(), static_cast<int>(sdl.size()), nullptr, 0);
    }

    // SDL's software renderer maps a texture onto a triangle up to a texel off, and overflows on large
    // ones (AreaSplitter); it copies rectangles exactly, filtering as the GPU does. So each quad that is
    // an axis-aligned rectangle of whole texels goes as a copy, the other triangles rounded and cut.
    void SubmitSoftware(SDL_Texture* texture, SDL_BlendMode blend) {
        size_t drawn = 0;
        if (texture) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            Copy copy;
            bool modulated = false;
            for (size_t i = 0; i + 6 <= sdl.size(); i += 3) {
                if (!AsCopy(sdl.data() + i, tw, th, copy)) continue;
                const bool shows = copy.dst.w > 0 && copy.dst.h > 0;
                SDL_Texture* made =
                    shows && !AsUnscaled(tw, th, copy) ? Made(texture, copy, tw, th) : nullptr;
                if (copy.part && !made) continue;  // left to the triangles
                SubmitTriangles(texture, drawn, i, std::max(tw, th));
                const SDL_Color c = sdl[i].color;
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
                modulated = true;
                if (shows) CopySoftware(texture, made, copy, c, blend);
                drawn = i + 6;
                i += 3;
            }
            if (modulated) {  // triangles take their colours from the vertices alone
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            SubmitTriangles(texture, drawn, sdl.size(), std::max(tw, th));
        } else {
            SubmitTriangles(nullptr, 0, sdl.size(), 1);
        }
    }

    std::size_t Screenful() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }

    // A copy at the size it is drawn, made once: drawing it costs only the pixels inside the clip. SDL's own
    // copy makes the whole scaled picture on every draw, so a picture several screens large (a background
    // that scrolls) is worth its copy too. nullptr where there is none.
    SDL_Texture* Made(SDL_Texture* texture, const Copy& copy, int tw, int th) {
        if (!source) return nullptr;
        const SdlScaledCopies::Source of{texture, source->id(), source->version()};
        const std::size_t maxPixels = Screenful() * kLargestCopy;
        if (copy.part) return copies.Get(of, {0, 0, tw, th}, copy.width, copy.height, copy.flip, maxPixels);
        return copies.Get(of, copy.src, static_cast<int>(copy.dst.w), static_cast<int>(copy.dst.h), copy.flip,
                          maxPixels);
    }

    void CopySoftware(SDL_Texture* texture, SDL_Texture* made, const Copy& copy, SDL_Color c,
                      SDL_BlendMode blend) {
        if (!made) {
            SDL_RenderCopyExF(renderer, texture, &copy.src, &copy.dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(copy.flip));
            return;
        }
        SDL_SetTextureBlendMode(made, blend);
        SDL_SetTextureColorMod(made, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(made, c.a);
        SDL_RenderCopyF(renderer, made, copy.part ? &copy.in : nullptr, &copy.dst);
    }

    void SubmitTriangles(SDL_Texture* texture, size_t from, size_t to, int texels) {
        if (to <= from) return;
        SDL_Vertex* v = sdl.data() + from;
        size_t count = to - from;
        const AreaSplitter::Target target{texels, static_cast<float>(width), static_cast<float>(height)};
        if (AreaSplitter::NeedsSplit(v, count, target)) {
            pieces.clear();
            AreaSplitter::Append(v, count, target, pieces);
            v = pieces.data();
            count = pieces.size();
        }
        for (size_t i = 0; i < count; ++i) v[i].position = {Whole(v[i].position.x), Whole(v[i].position.y)};
        SDL_RenderGeometry(renderer, texture, v, static_cast<int>(count), nullptr, 0);
    }

    void Draw(const DrawList& list, const DrawCommand& cmd) {
        SDL_Texture* texture = nullptr;
        if (!whole && Bounds(list, cmd).empty()) return;  // outside what this frame draws
        if (Convert(list, cmd, texture) && ApplyClip(cmd)) Submit(texture);
    }

    SDL_Rect AreaRect() const { return {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0}; }

    // The frame, or only `part` of it (the list's pixels) over the picture kept; false when none is kept.
    // `share` is the part of the screen the frame draws; a frame drawn in parts goes from its `first` part to
    // its `last`.
    bool DrawFrame(const DrawList& list, const Rect* part, float share = 1, bool first = true,
                   bool last = true);
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m(std::make_unique<Impl>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const DrawList& list) {
    m->passes = 1;
    m->DrawFrame(list, nullptr);
}

namespace {
float ShareOf(const DrawList& list, std::span<const Rect> parts) {
    const float screenful = static_cast<float>(list.width) * static_cast<float>(list.height);
    float covered = 0;
    for (const Rect& r : parts) covered += r.width * r.height;
    return screenful > 0 ? covered / screenful : 1.f;
}
}  // namespace

bool SdlRenderer::RenderArea(const DrawList& list, const Rect& area) {
    m->passes = 1;
    return m->DrawFrame(list, &area, ShareOf(list, {&area, 1}));
}

bool SdlRenderer::RenderParts(const DrawList& list, std::span<const Rect> parts, const Rect& around) {
    // A GPU pays for each pass over the list (its switches between targets wait for the drawing before
    // them, a mask's a few each pass): one pass over the box around parts near each other. Parts far apart
    // are drawn alone, as the pixels between them would cost more than the passes.
    if (!m->software && parts.size() > 1) {
        const Shares shares = m->areaPresent.fromBackBuffer() ? kPartCopy : kWholeCopy;
        const float share = ShareOf(list, {&around, 1});
        const float between =
            (share - ShareOf(list, parts)) * static_cast<float>(list.width) * static_cast<float>(list.height);
        if (share <= shares.small && between <= kPassPixels) {
            m->passes = 1;
            return m->DrawFrame(list, &around, share);
        }
    }
    m->passes = static_cast<int>(parts.size());
    const float share = ShareOf(list, parts);
    for (size_t i = 0; i < parts.size(); ++i)
        if (!m->DrawFrame(list, &parts[i], share, i == 0, i + 1 == parts.size())) return false;
    return !parts.empty();
}

bool SdlRenderer::Impl::DrawFrame(const DrawList& list, const Rect* part, float share, bool first,
                                  bool last) {
    Impl& s = *this;
    if (first) {  // the parts after the first are drawn into the same target, with no switch between them
        s.textures.ResetUploadCount();
        s.showArea = false;
        s.shown.clear();
        SDL_SetRenderTarget(s.renderer, nullptr);
        if (SDL_GetRendererOutputSize(s.renderer, &s.width, &s.height) != 0) return false;
    }
    if (part && !s.inWindow && first) {
        const Shares shares = s.areaPresent.fromBackBuffer() ? kPartCopy : kWholeCopy;
        if (!s.keepOnGpu || share > shares.large) {
            s.keepOnGpu = share <= shares.small;  // the whole frame that follows is kept, or not
            return false;
        }
    }
    SDL_Texture* screen = nullptr;
    const bool kept = (s.inWindow || s.keepOnGpu) && s.Target(screen);
    if (part && (!kept || s.width != s.drawnWidth || s.height != s.drawnHeight)) return false;
    // A back buffer takes the window's new size at a swap: after a resize, one swap before the whole frame
    // that is kept.
    if (!part && s.inWindow && !s.software && (s.width != s.swappedWidth || s.height != s.swappedHeight)) {
        SDL_RenderPresent(s.renderer);
        s.swappedWidth = s.width;
        s.swappedHeight = s.height;
    }
    s.sx = list.width > 0 ? static_cast<float>(s.width) / static_cast<float>(list.width) : 1.f;
    s.sy = list.height > 0 ? static_cast<float>(s.height) / static_cast<float>(list.height) : 1.f;
    s.whole = !part;
    s.area = part ? s.ToOutput(part->x, part->y, part->x + part->width, part->y + part->height)
                  : SdlMasks::Box{0, 0, s.width, s.height};
    SDL_SetRenderTarget(s.renderer, screen);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(s.renderer, clear.r, clear.g, clear.b, 255);
    if (s.whole) {
        SDL_RenderClear(s.renderer);
    } else {
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect rect = s.AreaRect();
        SDL_RenderFillRect(s.renderer, &rect);
    }
    bool refZeroTested = false;
    for (const DrawCommand& cmd : list.commands)
        refZeroTested = refZeroTested || (cmd.stencil == StencilOp::Test && Ref(cmd) == 0);
    s.masks.BeginFrame(s.width, s.height, refZeroTested, screen, s.area);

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
    // A back buffer that keeps the picture is shown by copies alone, the whole frame too: a swap would
    // leave it undefined.
    s.showArea = (!s.whole || (s.inWindow && !s.software)) && s.areaPresent.available();
    if (s.showArea) s.shown.push_back(s.AreaRect());
    if (screen && last) {  // onto the back buffer: all of it unless only the parts show
        SDL_SetRenderTarget(s.renderer, nullptr);
        if (s.showArea)
            for (const SDL_Rect& rect : s.shown) SDL_RenderCopy(s.renderer, screen, &rect, &rect);
        else
            SDL_RenderCopy(s.renderer, screen, nullptr, nullptr);
    }
    s.drawnWidth = kept ? s.width : 0;
    s.drawnHeight = kept ? s.height : 0;
    if (!last) return true;
    if (!s.whole)  // the list's textures outside the parts drawn are still in use
        for (const DrawCommand& cmd : list.commands)
            if (cmd.texture) s.textures.Keep(*cmd.texture);
    s.lastUpload = s.textures.uploadedBytes();
    s.textures.EndFrame();
    s.masks.EndFrame();
    // Besides what this frame drew, copies of two screenfuls are kept for what comes back into view.
    s.copies.EndFrame(s.copies.frameBytes() + s.Screenful() * 4 * 2);
    return true;
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_SetRenderTarget(m->renderer, nullptr);
    if (SDL_GetRendererOutputSize(m->renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The kept picture where there is one: the back buffer is gone once presented.
    const bool fromCanvas = m->canvas && m->drawnWidth == width && m->drawnHeight == height;
    if (fromCanvas) SDL_SetRenderTarget(m->renderer, m->canvas);
    SDL_RenderSetClipRect(m->renderer, nullptr);
    const bool read =
        SDL_RenderReadPixels(m->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(m->renderer, nullptr);
    if (!read) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return true;
}

void SdlRenderer::Present() {
    if (m->showArea) {
        m->showArea = false;
        if (m->areaPresent.Show(m->shown)) {
            ++m->presents;
            return;
        }
        if (m->inWindow && !m->software) m->drawnWidth = m->drawnHeight = 0;  // the swap loses the picture
        if (m->canvas && m->drawnWidth > 0) {  // the back buffer holds only the area
            SDL_SetRenderTarget(m->renderer, nullptr);
            SDL_RenderCopy(m->renderer, m->canvas, nullptr, nullptr);
        }
    }
    SDL_RenderPresent(m->renderer);
    ++m->presents;
}

std::uint64_t SdlRenderer::presents() const { return m->presents; }

void SdlRenderer::ResetDevice() {
    m->textures.Clear();
    m->masks.Clear();
    m->copies.Clear();
    m->DropCanvas();
}

bool SdlRenderer::gpuMasks() const { return m->masks.gpu(); }

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m->renderer, &info) == 0 && info.name ? info.name : "";
}

std::size_t SdlRenderer::cachedTextures() const { return m->textures.size(); }

std::size_t SdlRenderer::scaledCopies() const { return m->copies.size(); }

int SdlRenderer::lastPasses() const { return m->passes; }

std::size_t SdlRenderer::lastUploadBytes() const { return m->lastUpload; }

}  // namespace engine
