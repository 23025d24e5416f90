#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawLook.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {
struct StencilCase {
    StencilMode mode;
    int fileRef;
    float stencilFloat;  // < 0: the material has no "_Stencil"
    StencilOp op;
    int ref;
};

class DrawLookStencil : public testing::TestWithParam<StencilCase> {};

// Masks are numbered by the game through "_Stencil"; a material file's ref is the default.
TEST_P(DrawLookStencil, TakesTheStencilStepAndItsNumber) {
    const StencilCase& c = GetParam();
    Material m;
    m.stencil = {c.fileRef, c.mode};
    if (c.stencilFloat >= 0) m.SetFloat("_Stencil", c.stencilFloat);
    DrawLook look = DrawLook::Of(&m, Color::white());
    EXPECT_EQ(look.state.stencil, c.op);
    EXPECT_EQ(look.state.stencilRef, c.ref);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawLookStencil,
                         testing::Values(StencilCase{StencilMode::Write, 1, -1, StencilOp::Write, 1},
                                         StencilCase{StencilMode::Test, 1, -1, StencilOp::Test, 1},
                                         StencilCase{StencilMode::Test, 1, 4, StencilOp::Test, 4},
                                         StencilCase{StencilMode::Write, 0, 2.6f, StencilOp::Write, 3},
                                         StencilCase{StencilMode::None, 0, 5, StencilOp::None, 5}));
}  // namespace

namespace {
// The texture coordinates of a 200-pixel-wide quad drawn with the whole texture slid by `offset`.
std::vector<Vertex> Slid(Vector2 offset) {
    Material m;
    m.mainTextureOffset = offset;
    DrawLook look = DrawLook::Of(&m, Color::white());
    DrawList list;
    std::vector<Vector2> unit{{0, 0}, {1, 0}, {1, 1}};
    std::vector<Vertex> scratch;
    look.Emit(list, nullptr, {{10, 20}, {200, 0}, {0, 100}}, unit, {0, 0, 1, 1}, scratch);
    return list.vertices;
}

bool SameUv(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].uv.x != b[i].uv.x || a[i].uv.y != b[i].uv.y) return false;
    return a.size() == b.size();
}

// A drifting texture changes the picture only once it has moved a whole pixel of what it is drawn on.
TEST(DrawLookSlide, MovesByWholePixelsOfTheQuad) {
    const float pixel = 1.f / 200, row = 1.f / 100;
    EXPECT_TRUE(SameUv(Slid({0.2f * pixel, 0}), Slid({0.4f * pixel, 0})));
    EXPECT_TRUE(SameUv(Slid({0, 0.1f * row}), Slid({0, 0.3f * row})));
    EXPECT_FALSE(SameUv(Slid({0.4f * pixel, 0}), Slid({0.6f * pixel, 0})));
    EXPECT_FALSE(SameUv(Slid({0, 0.4f * row}), Slid({0, 0.6f * row})));
    const std::vector<Vertex> three = Slid({3.1f * pixel, 0});
    EXPECT_NEAR(three[0].uv.x, 3 * pixel, 1e-6f);
    EXPECT_NEAR(three[1].uv.x, 1 + 3 * pixel, 1e-6f);
}
}  // namespace
