#include <gtest/gtest.h>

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
