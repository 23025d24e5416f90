#include "engine/render/FrameMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

const Vector2 kCorners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// Two quads, the second textured, on a 100 × 50 screen.
struct Frame {
    Texture2D texture{4, 4};
    DrawList list;
    void Build() {
        list.Clear();
        list.width = 100;
        list.height = 50;
        list.clearColor = {0.2f, 0.4f, 0.6f, 1};
        list.AddQuad(nullptr, kCorners, {0, 0, 1, 1}, Color::white());
        list.AddQuad(&texture, kCorners, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
    }
};

TEST(FrameMemoryTest, TheSameListRebuiltIsTheSamePicture) {
    Frame frame;
    FrameMemory memory;
    frame.Build();
    EXPECT_FALSE(memory.Same(frame.list));  // nothing shown yet
    memory.Remember(frame.list);
    frame.Build();
    EXPECT_TRUE(memory.Same(frame.list));
    memory.Forget();
    EXPECT_FALSE(memory.Same(frame.list));
}

TEST(FrameMemoryTest, EveryChangeToThePictureIsSeen) {
    const std::vector<std::pair<std::string, std::function<void(Frame&)>>> changes = {
        {"screen size", [](Frame& f) { f.list.width = 101; }},
        {"clear colour", [](Frame& f) { f.list.clearColor.g = 0.41f; }},
        {"a corner", [](Frame& f) { f.list.vertices[7].position.x += 0.25f; }},
        {"a texture coordinate", [](Frame& f) { f.list.vertices[8].uv.y = 0.5f; }},
        {"a vertex colour", [](Frame& f) { f.list.vertices[9].color.a = 0.51f; }},
        {"one more quad",
         [](Frame& f) {
             f.list.AddQuad(nullptr, kCorners, {0, 0, 1, 1}, Color::white());
         }},
        {"the texture's pixels",
         [](Frame& f) {
             f.texture.SetPixel32(1, 1, {9, 9, 9, 9}), f.texture.Apply();
         }},
        {"the texture's filter", [](Frame& f) { f.texture.filterMode = Texture2D::FilterMode::Point; }},
        {"the texture's wrap", [](Frame& f) { f.texture.wrapMode = Texture2D::WrapMode::Repeat; }},
        {"no texture", [](Frame& f) { f.list.commands[1].texture = nullptr; }},
        {"a stencil", [](Frame& f) { f.list.commands[1].stencil = StencilOp::Test; }},
        {"a stencil ref", [](Frame& f) { f.list.commands[0].stencilRef = 2; }},
        {"a clip", [](Frame& f) { f.list.commands[1].clip = true; }},
        {"repeat", [](Frame& f) { f.list.commands[1].repeat = true; }},
        {"vertices split otherwise",
         [](Frame& f) { f.list.commands[0].vertexCount = 3, f.list.commands[1].firstVertex = 3; }},
    };
    for (const auto& [what, change] : changes) {
        Frame frame;
        FrameMemory memory;
        frame.Build();
        memory.Remember(frame.list);
        frame.Build();
        change(frame);
        EXPECT_FALSE(memory.Same(frame.list)) << what;
    }
}

TEST(FrameMemoryTest, ANewTextureWhereAFreedOneWasIsANewPicture) {
    auto first = std::make_unique<Texture2D>(4, 4);
    DrawList list;
    list.AddQuad(first.get(), kCorners, {0, 0, 1, 1}, Color::white());
    FrameMemory memory;
    memory.Remember(list);
    // Same size, same version count, maybe the same address: only the id tells them apart.
    first.reset();
    auto second = std::make_unique<Texture2D>(4, 4);
    list.commands[0].texture = second.get();
    EXPECT_FALSE(memory.Same(list));
}

}  // namespace
}  // namespace engine
