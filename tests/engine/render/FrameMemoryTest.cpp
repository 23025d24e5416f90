#include "engine/render/FrameMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

void Quad(DrawList& list, Rect r, const Texture2D* texture = nullptr, Color color = Color::white()) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    list.AddQuad(texture, corners, {0, 0, 1, 1}, color);
}

// On a 100 × 50 screen: a plain square at the origin, a textured one at (50, 20).
struct Frame {
    static constexpr Rect kFirst{0, 0, 10, 10}, kSecond{50, 20, 10, 10};
    Texture2D texture{4, 4};
    DrawList list;
    void Build() {
        list.Clear();
        list.width = 100;
        list.height = 50;
        list.clearColor = {0.2f, 0.4f, 0.6f, 1};
        Quad(list, kFirst);
        Quad(list, kSecond, &texture, {1, 1, 1, 0.5f});
    }
};

TEST(FrameMemoryTest, TheSameListRebuiltIsTheSamePicture) {
    Frame frame;
    FrameMemory memory;
    frame.Build();
    EXPECT_TRUE(memory.Compare(frame.list).whole);  // nothing shown yet
    memory.Remember(frame.list);
    frame.Build();
    EXPECT_FALSE(memory.Compare(frame.list).any);
    memory.Forget();
    EXPECT_TRUE(memory.Compare(frame.list).whole);
}

TEST(FrameMemoryTest, EveryChangeIsSeenWhereItIs) {
    constexpr Rect kEverywhere{-1, -1, -1, -1};
    struct Case {
        std::string what;
        std::function<void(Frame&)> change;
        Rect area;
    };
    const std::vector<Case> cases = {
        {"screen size", [](Frame& f) { f.list.width = 101; }, kEverywhere},
        {"clear colour", [](Frame& f) { f.list.clearColor.g = 0.41f; }, kEverywhere},
        {"a corner", [](Frame& f) { f.list.vertices[7].position.x = 70; }, {50, 20, 20, 10}},
        {"a texture coordinate", [](Frame& f) { f.list.vertices[8].uv.y = 0.5f; }, Frame::kSecond},
        {"a vertex colour", [](Frame& f) { f.list.vertices[1].color.a = 0.51f; }, Frame::kFirst},
        {"one more quad",
         [](Frame& f) {
             Quad(f.list, {30, 30, 5, 5});
         },
         {30, 30, 5, 5}},
        {"the texture's pixels",
         [](Frame& f) {
             f.texture.SetPixel32(1, 1, {9, 9, 9, 9}), f.texture.Apply();
         },
         Frame::kSecond},
        {"the texture's filter", [](Frame& f) { f.texture.filterMode = Texture2D::FilterMode::Point; },
         Frame::kSecond},
        {"the texture's wrap", [](Frame& f) { f.texture.wrapMode = Texture2D::WrapMode::Repeat; },
         Frame::kSecond},
        {"no texture", [](Frame& f) { f.list.commands[1].texture = nullptr; }, Frame::kSecond},
        {"a stencil", [](Frame& f) { f.list.commands[1].stencil = StencilOp::Test; }, Frame::kSecond},
        {"a stencil ref", [](Frame& f) { f.list.commands[0].stencilRef = 2; }, Frame::kFirst},
        {"a clip", [](Frame& f) { f.list.commands[1].clip = true; }, Frame::kSecond},
        {"repeat", [](Frame& f) { f.list.commands[1].repeat = true; }, Frame::kSecond},
        {"commands not over whole triangles",
         [](Frame& f) { f.list.commands[0].vertexCount = 4, f.list.commands[1].firstVertex = 4; },
         kEverywhere},
    };
    for (const Case& c : cases) {
        Frame frame;
        FrameMemory memory;
        frame.Build();
        memory.Remember(frame.list);
        frame.Build();
        c.change(frame);
        const FrameMemory::Change change = memory.Compare(frame.list);
        EXPECT_TRUE(change.any) << c.what;
        if (c.area.width < 0) {
            EXPECT_TRUE(change.whole) << c.what;
            continue;
        }
        EXPECT_FALSE(change.whole) << c.what;
        EXPECT_EQ(change.area, c.area) << c.what << ": " << change.area.x << "," << change.area.y << " "
                                       << change.area.width << "x" << change.area.height;
    }
}

// Behind and over what changes lie things drawn as before: the area is only what moved, where it was and
// where it is, also when the number of triangles changes.
TEST(FrameMemoryTest, TheAreaLeavesOutWhatDrawsAsBefore) {
    Texture2D dot(2, 2), other(2, 2);
    auto build = [&](DrawList& list, float x, int dots, bool extra) {
        list.Clear();
        list.width = list.height = 100;
        Quad(list, {0, 0, 100, 100});                                           // background
        Quad(list, {x, 10, 10, 10}, &other);                                    // a drifting cloud
        for (int i = 0; i < dots; ++i) Quad(list, {60.f + i, 60, 2, 2}, &dot);  // particles, one command
        if (extra) Quad(list, {40, 40, 4, 4});  // something that comes and goes
        Quad(list, {0, 80, 100, 20}, &other);   // an overlay across the top
    };
    DrawList list;
    FrameMemory memory;
    build(list, 10, 3, false);
    memory.Remember(list);

    build(list, 12, 3, false);
    EXPECT_EQ(memory.Compare(list).area, (Rect{10, 10, 12, 10}));
    build(list, 10, 5, false);  // more particles
    EXPECT_EQ(memory.Compare(list).area, (Rect{60, 60, 6, 2}));
    build(list, 12, 5, false);  // both
    EXPECT_EQ(memory.Compare(list).area, (Rect{10, 10, 56, 52}));
    build(list, 10, 3, true);  // a command more
    EXPECT_EQ(memory.Compare(list).area, (Rect{40, 40, 4, 4}));
}

// Things that change far apart are parts of their own: a sprite moving a little is one part around where
// it was and where it is; one far away another; the parts are never more than kMaxParts.
TEST(FrameMemoryTest, ChangesFarApartArePartsOfTheirOwn) {
    auto build = [](DrawList& list, float x, float twinkle, int stars) {
        list.Clear();
        list.width = 1000;
        list.height = 500;
        Quad(list, {0, 0, 1000, 500});   // background
        Quad(list, {x, 10, 40, 40});     // a sprite that moves
        for (int i = 0; i < stars; ++i)  // twinkles along the top
            Quad(list, {100.f + 150.f * i, 400, 20, 20}, nullptr, {1, 1, 1, twinkle});
    };
    auto parts = [](const FrameMemory::Change& c) {
        return std::vector<Rect>(c.parts.begin(), c.parts.end());
    };
    DrawList list;
    FrameMemory memory;
    build(list, 10, 1, 3);
    memory.Remember(list);

    build(list, 13, 1, 3);
    EXPECT_EQ(parts(memory.Compare(list)), (std::vector<Rect>{{10, 10, 43, 40}}));
    build(list, 13, 0.5f, 3);  // the sprite moved and the stars fade
    const FrameMemory::Change both = memory.Compare(list);
    std::vector<Rect> found = parts(both);
    std::sort(found.begin(), found.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    EXPECT_EQ(found, (std::vector<Rect>{
                         {10, 10, 43, 40}, {100, 400, 20, 20}, {250, 400, 20, 20}, {400, 400, 20, 20}}));
    EXPECT_EQ(both.area, (Rect{10, 10, 410, 410}));

    DrawList many;
    build(many, 10, 1, 6);
    memory.Remember(many);
    build(many, 10, 0.5f, 6);  // six stars change, in at most kMaxParts parts covering all of them
    const FrameMemory::Change joined = memory.Compare(many);
    EXPECT_LE(joined.parts.size(), FrameMemory::kMaxParts);
    for (int i = 0; i < 6; ++i) {
        const Vector2 star{110.f + 150.f * i, 410};
        EXPECT_TRUE(std::any_of(joined.parts.begin(), joined.parts.end(),
                                [&](const Rect& r) { return r.Contains(star); }))
            << "star " << i;
    }
}

TEST(FrameMemoryTest, ANewTextureWhereAFreedOneWasIsANewPicture) {
    auto first = std::make_unique<Texture2D>(4, 4);
    DrawList list;
    Quad(list, {0, 0, 10, 10}, first.get());
    FrameMemory memory;
    memory.Remember(list);
    // Same size, same version count, maybe the same address: only the id tells them apart.
    first.reset();
    auto second = std::make_unique<Texture2D>(4, 4);
    list.commands[0].texture = second.get();
    EXPECT_TRUE(memory.Compare(list).any);
}

}  // namespace
}  // namespace engine
