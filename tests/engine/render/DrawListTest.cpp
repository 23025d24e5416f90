/*
 * Checks how quads and triangles collect in a draw list. Their vertices go into one shared array,
 * and each command describes a run of it by first vertex and count, with the texture, stencil and
 * clip to draw it with. A quad joins the last command when its state is the same and starts a new
 * one otherwise.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Bottom left, top left, top right, bottom right. The uv rectangle is laid over the corners in
// this order: with {0.25, 0.5, 0.5, 0.5}, corner 1 gets u 0.25 and v 0.5 + 0.5 = 1.
const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST(DrawListTest, AQuadIsTwoTrianglesWithItsCornersAndUvs) {
    DrawList list;
    list.AddQuad(nullptr, kCorners, {0.25f, 0.5f, 0.5f, 0.5f}, {1, 0, 0, 1});
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(list.vertices[1].position, (Vector2{0, 1}));
    EXPECT_EQ(list.vertices[1].uv, (Vector2{0.25f, 1}));
    EXPECT_EQ(list.vertices[5].uv, (Vector2{0.75f, 0.5f}));
    EXPECT_EQ(list.vertices[5].color, (Color{1, 0, 0, 1}));
}

TEST(DrawListTest, RunsDrawnTheSameWayShareOneCommand) {
    Texture2D a(1, 1), b(1, 1);
    DrawList list;
    DrawCommand withA;
    withA.texture = &a;
    DrawCommand mask = withA;
    mask.stencil = StencilOp::Write;
    mask.stencilRef = 1;
    DrawCommand clipped = withA;
    clipped.clip = true;
    clipped.clipRect = {0, 0, 5, 5};

    list.AddQuad(withA, kCorners, {0, 0, 1, 1}, Color::white());
    list.AddQuad(withA, kCorners, {0, 0, 1, 1}, Color::white());
    list.AddQuad(&b, kCorners, {0, 0, 1, 1}, Color::white());
    list.AddQuad(mask, kCorners, {0, 0, 1, 1}, Color::white());
    list.AddQuad(clipped, kCorners, {0, 0, 1, 1}, Color::white());
    list.AddQuad(clipped, kCorners, {0, 0, 1, 1}, Color::white());
    // Six quads make runs of 12, 6, 6 and 12 vertices, so the last begins at 12 + 6 + 6 = 24. The
    // mask has the texture of the first run, but its stencil keeps it apart.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].vertexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, &b);
    EXPECT_EQ(list.commands[2].stencil, StencilOp::Write);
    EXPECT_EQ(list.commands[3].firstVertex, 24u);
    EXPECT_EQ(list.commands[3].vertexCount, 12u);

    // AddTriangles always starts a command of its own.
    list.AddTriangles(&b, list.vertices.data(), 3);
    list.AddTriangles(&b, list.vertices.data(), 3);
    EXPECT_EQ(list.commands.size(), 6u);
}

TEST(DrawListTest, ClearEmptiesButKeepsTheStorage) {
    DrawList list;
    for (int i = 0; i < 100; ++i) list.AddQuad(nullptr, kCorners, {0, 0, 1, 1}, Color::white());
    const auto capacity = list.vertices.capacity();
    list.Clear();
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(list.commands.empty());
    EXPECT_EQ(list.vertices.capacity(), capacity);
}

}  // namespace
}  // namespace engine
