#pragma once
// Draws a frame's draw list with SDL_Renderer (on the GPU where SDL has a driver for it). The stencil
// pair works through render targets: a writer draws only its coverage, into a mask per stencil ref; a
// run of testers draws into a layer whose alpha is multiplied by the mask before it goes onto the screen.
// The picture matches the software renderer's up to anti-aliasing (masks keep soft edges). SDL's own
// software renderer gets quads of whole texels as rectangle copies, other triangles rounded to whole
// pixels and cut small enough for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer final : public Renderer {
  public:
    /// Draws through `renderer` (not owned; it must outlive this).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the output and draws every command; the list's pixels are scaled to the output's.
    void Render(const DrawList& list) override;
    /// Clears and draws only inside `area` over the last frame drawn.
    bool RenderArea(const DrawList& list, const Rect& area) override;
    /// Clears and draws inside each part (a GPU: inside the box `around` them, unless it is large); the
    /// window shows what was drawn alone where it can.
    bool RenderParts(const DrawList& list, std::span<const Rect> parts, const Rect& around) override;
    /// The last frame drawn, top row first, opaque.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    /// Shows the frame.
    void Present();
    /// Frames shown since this renderer was made.
    std::uint64_t presents() const;
    /// Forgets every texture and target (after SDL reports the device or its targets lost).
    void ResetDevice();

    /// True when masks combine on the GPU with a custom blend; false where SDL has none (its software
    /// renderer), which combines them on the CPU instead.
    bool gpuMasks() const;
    /// SDL's name for the driver ("opengl", "software", ...).
    std::string driverName() const;
    /// Texture copies held on the device.
    std::size_t cachedTextures() const;
    /// Copies kept at the size they are drawn (SDL's software renderer only).
    std::size_t scaledCopies() const;
    /// Passes over the draw list the last frame took: one a part on SDL's software renderer, one for nearby
    /// parts on a GPU.
    int lastPasses() const;
    /// Texture bytes the last Render uploaded.
    std::size_t lastUploadBytes() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
