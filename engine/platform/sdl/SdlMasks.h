#pragma once
// The stencil pair on SDL_Renderer, which has no stencil buffer: one mask target per stencil ref holds
// the writers' coverage in alpha (writers themselves stay invisible); testers draw into a transparent
// layer (premultiplied by the usual blending), the layer's colour and alpha are multiplied by the mask's
// alpha, and the layer goes onto the screen as premultiplied colour. A pixel holds one ref, as a stencil
// buffer does: a writer erases its shape from the other refs' masks, and ref 0 starts out everywhere.
// Where SDL has no custom blend modes (its software renderer) the multiply runs on the CPU, as the
// targets are memory there anyway; that path does not erase, so overlapping masks of different refs
// add up and ref 0 stays everywhere.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlMasks {
  public:
    /// A rectangle of output pixels (top left origin, as SDL counts).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        Box Union(const Box& o) const;
        Box Intersect(const Box& o) const;
    };

    /// Works through `renderer` (not owned).
    explicit SdlMasks(SDL_Renderer* renderer);
    ~SdlMasks();
    SdlMasks(const SdlMasks&) = delete;
    SdlMasks& operator=(const SdlMasks&) = delete;

    /// A new frame on a `width`×`height` output drawn into `screen` (nullptr: the window) within `area`:
    /// every mask empty again there, but ref 0's full when `refZeroTested` (an untouched stencil holds 0).
    /// Masks are read only inside the area.
    void BeginFrame(int width, int height, bool refZeroTested, SDL_Texture* screen, Box area);
    /// Makes ref's mask the render target (clearing it on its first write this frame); the caller then
    /// draws the writer's shape, which lands within `bounds`. False when SDL cannot.
    bool BeginWrite(int ref, Box bounds);
    /// Makes the layer the render target, cleared within `bounds`, for a run of testers of `ref`; false
    /// (draw nothing) when ref's mask is empty there.
    bool BeginTest(int ref, Box bounds);
    /// Multiplies the layer by the mask and puts it on the screen; the screen is the target again.
    void EndTest();
    /// After BeginWrite (or BeginErase): the screen is the target again.
    void EndWrite();
    /// Makes mask `index` (0 ≤ index < count()) the target when it is another ref's than `writerRef` and
    /// may overlap `bounds`: the caller draws the writer's shape again with eraseBlend(). False otherwise.
    bool BeginErase(int index, int writerRef, Box bounds);
    /// Masks held.
    int count() const { return static_cast<int>(m_masks.size()); }
    /// The blend that takes a shape's alpha out of the target (an SDL_BlendMode value).
    int eraseBlend() const { return m_erase; }
    /// Ends a frame: targets not used for kKeepFrames frames go (a scene left behind drew its masks).
    void EndFrame();
    /// Frames a target is kept without being used.
    static constexpr std::uint64_t kKeepFrames = 120;
    /// Frees every target (the device lost them, or the renderer goes away).
    void Clear();
    /// Whether the multiply runs on the GPU.
    bool gpu() const { return m_gpu; }

  private:
    struct Mask {
        int ref = 0;
        SDL_Texture* texture = nullptr;
        bool written = false;  // this frame
        Box bounds;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* MakeTarget();
    Mask& Find(int ref);
    void CombineOnCpu(const Mask& mask, const Box& box);
    /// Sets the current target's pixels in `box` to the colour, blending nothing.
    void Fill(const Box& box, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    SDL_Renderer* m_renderer;
    int m_width = 0, m_height = 0;
    bool m_gpu = false;
    int m_multiplyAlpha = 0, m_premultiplied = 0, m_erase = 0;  // SDL_BlendMode values
    std::vector<Mask> m_masks;
    SDL_Texture* m_screen = nullptr;  // where the frame is drawn (nullptr: the window)
    Box m_area;                       // what the frame draws
    std::uint64_t m_frame = 0;
    std::uint64_t m_layerUsed = 0;  // the frame the layer was last drawn into
    SDL_Texture* m_layer = nullptr;
    SDL_Texture* m_composite = nullptr;  // CPU path: the combined layer, straight alpha
    int m_testing = -1;                  // index of the mask the current layer tests
    Box m_testBox;
    std::vector<std::uint8_t> m_layerPixels, m_maskPixels;
};

}  // namespace engine
