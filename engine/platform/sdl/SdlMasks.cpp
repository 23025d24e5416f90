/*
 * Each frame runs from BeginFrame to EndFrame, with writers drawn between BeginWrite or BeginErase
 * and EndWrite, and testers between BeginTest and EndTest. A Begin call that returns true leaves
 * the render target switched until its End call restores m_screen. Masks are made on demand and
 * reused across frames; their targets have the output's size, so a resize frees them. m_testing
 * carries a mask's index from BeginTest to EndTest, so m_masks must not change between the two.
 */
#include "engine/platform/sdl/SdlMasks.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {
// x1 and y1 are exclusive: {10, 20, 30, 50} is 20 wide and 30 high.
SDL_Rect ToRect(const SdlMasks::Box& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

// Undoes the premultiplication the layer's blending did, with the mask folded into alpha.
void Combine(std::uint8_t* layer, const std::uint8_t* mask, size_t pixels) {
    // Colour is divided by the layer's old alpha, not the new one, which leaves it straight. A
    // colour of 64 at alpha 128 under a mask of 128 becomes (64 * 255 + 64) / 128 = 128, with
    // alpha (128 * 128 + 127) / 255 = 64.
    for (size_t i = 0; i < pixels; ++i, layer += 4, mask += 4) {
        unsigned a = layer[3];
        unsigned m = mask[3];
        unsigned out = (a * m + 127) / 255;
        // Also keeps the division below from dividing by zero.
        if (a == 0 || out == 0) {
            layer[0] = layer[1] = layer[2] = layer[3] = 0;
            continue;
        }
        // Rounding can leave a premultiplied colour just above its alpha: 101 at alpha 100 gives
        // 258, capped to 255.
        for (int c = 0; c < 3; ++c)
            layer[c] = static_cast<std::uint8_t>(std::min(255u, (layer[c] * 255u + a / 2) / a));
        layer[3] = static_cast<std::uint8_t>(out);
    }
}
}  // namespace

// An empty box must not count, or a default one at 0,0 would stretch the result to the origin.
SdlMasks::Box SdlMasks::Box::Union(const Box& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not meet give x1 <= x0 or y1 <= y0, so test empty() before using the result as a
// rectangle.
SdlMasks::Box SdlMasks::Box::Intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SdlMasks::SdlMasks(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Result = target * source alpha, for colour and alpha alike.
    auto multiply =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Result = source + target * (1 - source alpha). The layer's colour already holds its alpha;
    // the usual blend would apply it twice and darken soft edges.
    auto premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Result = target * (1 - source alpha): full coverage clears a mask's pixel, half coverage
    // halves it.
    auto erase = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    m_multiplyAlpha = static_cast<int>(multiply);
    m_premultiplied = static_cast<int>(premultiplied);
    m_erase = static_cast<int>(erase);
    // SDL says whether a renderer takes a blend mode only when a texture is given one.
    if (SDL_Texture* probe =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        // One refused mode, or no probe texture, sends all the work down the CPU path.
        m_gpu = SDL_SetTextureBlendMode(probe, multiply) == 0 &&
                SDL_SetTextureBlendMode(probe, premultiplied) == 0 &&
                SDL_SetTextureBlendMode(probe, erase) == 0;
        SDL_DestroyTexture(probe);
    }
}

SdlMasks::~SdlMasks() { Clear(); }

void SdlMasks::BeginFrame(int width, int height, bool refZeroTested, SDL_Texture* screen, Box area) {
    if (width != m_width || height != m_height) {
        Clear();
        m_width = width;
        m_height = height;
    }
    m_screen = screen;
    m_area = area;
    // The old pixels stay in the texture; BeginWrite clears them on the first write, so unused
    // masks cost nothing.
    for (Mask& mask : m_masks) {
        mask.written = false;
        mask.bounds = {};
    }
    if (!refZeroTested) return;
    Mask& zero = Find(0);
    // On failure ref 0 stays unwritten, and its testers draw nothing this frame.
    if (!zero.texture && !(zero.texture = MakeTarget())) return;
    if (SDL_SetRenderTarget(m_renderer, zero.texture) != 0) return;
    Fill(m_area, 0, 0, 0, 255);
    SDL_SetRenderTarget(m_renderer, m_screen);
    zero.written = true;
    zero.bounds = m_area;
    zero.lastUsed = m_frame;
}

void SdlMasks::Fill(const Box& box, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // A clip left by earlier drawing would cut the fill short.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
    if (box.x0 <= 0 && box.y0 <= 0 && box.x1 >= m_width && box.y1 >= m_height) {
        SDL_RenderClear(m_renderer);
        return;
    }
    // With blending on, a fill of alpha 0 would change nothing instead of clearing.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect rect = ToRect(box);
    SDL_RenderFillRect(m_renderer, &rect);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlMasks::Mask& SdlMasks::Find(int ref) {
    auto it = std::find_if(m_masks.begin(), m_masks.end(), [ref](const Mask& m) { return m.ref == ref; });
    // Inserting may move the vector's elements, so a reference from an earlier Find must not be
    // kept across this call.
    if (it == m_masks.end()) it = m_masks.insert(m_masks.end(), Mask{ref, nullptr, false, {}});
    return *it;
}

SDL_Texture* SdlMasks::MakeTarget() {
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    if (!t) {
        Debug::LogError(std::string("SdlRenderer: cannot make a mask target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

bool SdlMasks::BeginWrite(int ref, Box bounds) {
    Mask& mask = Find(ref);
    if (!mask.texture && !(mask.texture = MakeTarget())) return false;
    if (SDL_SetRenderTarget(m_renderer, mask.texture) != 0) return false;
    if (!mask.written) {
        Fill(m_area, 0, 0, 0, 0);
        mask.written = true;
    }
    // Grows over the frame's writes; erasing does not shrink it, so it may cover more than the
    // mask still holds.
    mask.bounds = mask.bounds.Union(bounds);
    mask.lastUsed = m_frame;
    return true;
}

bool SdlMasks::BeginErase(int index, int writerRef, Box bounds) {
    if (!m_gpu || index < 0 || index >= count()) return false;
    const Mask& mask = m_masks[static_cast<size_t>(index)];
    if (mask.ref == writerRef || !mask.written || !mask.texture || mask.bounds.Intersect(bounds).empty())
        return false;
    return SDL_SetRenderTarget(m_renderer, mask.texture) == 0;
}

void SdlMasks::EndWrite() { SDL_SetRenderTarget(m_renderer, m_screen); }

bool SdlMasks::BeginTest(int ref, Box bounds) {
    // Looked up without Find, so testing an unknown ref adds no mask.
    auto it = std::find_if(m_masks.begin(), m_masks.end(), [ref](const Mask& m) { return m.ref == ref; });
    if (it == m_masks.end() || !it->written) return false;
    // Outside the mask's bounds the product would be zero, so only this box is cleared and later
    // copied. Testers may draw beyond it in the layer, but those pixels never reach the screen.
    Box box = bounds.Intersect(it->bounds).Intersect({0, 0, m_width, m_height});
    if (box.empty()) return false;
    if (!m_layer && !(m_layer = MakeTarget())) return false;
    if (SDL_SetRenderTarget(m_renderer, m_layer) != 0) return false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    const SDL_Rect rect = ToRect(box);
    SDL_RenderFillRect(m_renderer, &rect);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_testing = static_cast<int>(it - m_masks.begin());
    m_testBox = box;
    m_layerUsed = m_frame;
    return true;
}

void SdlMasks::EndTest() {
    // Without a BeginTest that succeeded there is nothing to combine.
    if (m_testing < 0) return;
    const Mask& mask = m_masks[static_cast<size_t>(m_testing)];
    m_testing = -1;
    const SDL_Rect rect = ToRect(m_testBox);
    if (!m_gpu) {
        CombineOnCpu(mask, m_testBox);
        return;
    }
    // The layer is still the target here: the testers' last clip must go, then the mask is
    // multiplied into it before the screen takes over.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(mask.texture, static_cast<SDL_BlendMode>(m_multiplyAlpha));
    SDL_RenderCopy(m_renderer, mask.texture, &rect, &rect);
    SDL_SetRenderTarget(m_renderer, m_screen);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetTextureBlendMode(m_layer, static_cast<SDL_BlendMode>(m_premultiplied));
    SDL_RenderCopy(m_renderer, m_layer, &rect, &rect);
}

void SdlMasks::CombineOnCpu(const Mask& mask, const Box& box) {
    const SDL_Rect rect = ToRect(box);
    const size_t pixels = static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h);
    // The buffers only grow here, so smaller boxes reuse them; EndFrame releases them.
    if (m_layerPixels.size() < pixels * 4) m_layerPixels.resize(pixels * 4);
    if (m_maskPixels.size() < pixels * 4) m_maskPixels.resize(pixels * 4);
    // Reads come from the current target: the layer first, still set by BeginTest, then the mask.
    bool read = SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_RGBA32, m_layerPixels.data(),
                                     rect.w * 4) == 0;
    read =
        read && SDL_SetRenderTarget(m_renderer, mask.texture) == 0 &&
        SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_RGBA32, m_maskPixels.data(), rect.w * 4) == 0;
    // The screen is restored even when a read failed; the layer is then dropped.
    SDL_SetRenderTarget(m_renderer, m_screen);
    if (!read) return;
    Combine(m_layerPixels.data(), m_maskPixels.data(), pixels);
    if (!m_composite) {
        m_composite = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        m_width, m_height);
        if (!m_composite) return;
        // Combine leaves straight alpha, which is what SDL's usual blend expects.
        SDL_SetTextureBlendMode(m_composite, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_composite, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(m_composite, &rect, m_layerPixels.data(), rect.w * 4);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_composite, &rect, &rect);
}

void SdlMasks::EndFrame() {
    // A target used in frame 0 is exactly 120 frames old at sweep 120 and stays; sweep 150 removes
    // it.
    if (++m_frame % 30 != 0) return;  // a sweep now and then is enough
    const auto old = [this](std::uint64_t used) { return m_frame - used > kKeepFrames; };
    std::erase_if(m_masks, [&](const Mask& mask) {
        if (!old(mask.lastUsed)) return false;
        if (mask.texture) SDL_DestroyTexture(mask.texture);
        return true;
    });
    if (old(m_layerUsed)) {
        for (SDL_Texture** t : {&m_layer, &m_composite}) {
            if (*t) SDL_DestroyTexture(*t);
            *t = nullptr;
        }
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<std::uint8_t>().swap(m_layerPixels);
        std::vector<std::uint8_t>().swap(m_maskPixels);
    }
}

// The mask entries stay, with null textures that are made again when next needed. Nulling each
// pointer lets this run repeatedly, as when the destructor follows a device reset.
void SdlMasks::Clear() {
    for (Mask& mask : m_masks) {
        if (mask.texture) SDL_DestroyTexture(mask.texture);
        mask.texture = nullptr;
        mask.written = false;
    }
    for (SDL_Texture** t : {&m_layer, &m_composite}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    m_testing = -1;
}

}  // namespace engine
