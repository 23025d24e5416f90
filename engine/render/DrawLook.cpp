#include "engine/render/DrawLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

DrawLook DrawLook::Of(const Material* material, Color color) {
    DrawLook look;
    look.tint = material ? color * material->color : color;
    if (material) {
        look.offset = material->DrawOffset();
        look.state.repeat = look.offset != Vector2{};
        // Game code numbers its masks through the material's "_Stencil" float; the file's ref is the default.
        auto named = material->floats().find("_Stencil");
        look.state.stencilRef = named != material->floats().end()
                                    ? static_cast<int>(std::lround(named->second))
                                    : material->stencil.ref;
        look.state.stencil = material->stencil.mode == StencilMode::Write  ? StencilOp::Write
                             : material->stencil.mode == StencilMode::Test ? StencilOp::Test
                                                                           : StencilOp::None;
    }
    // A mask's writer counts even when it is invisible itself.
    look.visible = look.tint.a > 0 || look.state.stencil == StencilOp::Write;
    return look;
}

void DrawLook::ClipTo(Rect r) {
    if (state.clip) {
        const Rect& o = state.clipRect;
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        r = {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
    }
    state.clip = true;
    state.clipRect = r;
    if (r.width <= 0 || r.height <= 0) visible = false;
}

void DrawLook::Emit(DrawList& list, const Texture2D* texture, const Quad& quad, std::span<const Vector2> unit,
                    Rect uv, std::vector<Vertex>& scratch) const {
    // A sliding texture moves by whole pixels of the quad: until it has moved a pixel, the frame draws
    // the picture already shown (and need not be drawn at all).
    auto whole = [](float shift, float texture, float pixels) {
        if (shift == 0 || pixels < 1 || texture == 0) return shift;
        const float step = std::fabs(texture) / pixels;
        return std::round(shift / step) * step;
    };
    const Vector2 shift{whole(offset.x, uv.width, quad.across.magnitude()),
                        whole(offset.y, uv.height, quad.up.magnitude())};
    scratch.clear();
    for (Vector2 p : unit)
        scratch.push_back(
            {quad.At(p), {uv.x + p.x * uv.width + shift.x, uv.y + p.y * uv.height + shift.y}, tint});
    DrawCommand s = state;
    s.texture = texture;
    list.Add(s, scratch.data(), static_cast<std::uint32_t>(scratch.size()));
}

}  // namespace engine
