/*
 * Checks how the memory of the last picture finds what differs in a new draw list. Remember stores
 * a list, and Compare tells whether anything changed, whether the whole screen must count as
 * changed, and otherwise which area and separate parts did. Compare leaves the memory as it was,
 * so several lists can be held against one remembered list. The tests build a list, remember it,
 * build it again with one difference and check the rectangles, down to the texels of a texture
 * that show.
 */
#include "engine/render/FrameMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Corners run bottom left, top left, top right, bottom right, so the whole texture lies upright on
// the rectangle.
void Quad(DrawList& list, Rect r, const Texture2D* texture = nullptr, Color color = Color::white()) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    list.AddQuad(texture, corners, {0, 0, 1, 1}, color);
}

// A texture that shows all over (a new one is clear, and a clear texture draws nothing).
std::unique_ptr<Texture2D> Opaque(int width, int height) {
    auto t = std::make_unique<Texture2D>(width, height);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(width) * height, Color32{255, 255, 255, 255}));
    t->Apply();
    return t;
}

// On a 100 × 50 screen: a plain square at the origin, a textured one at (50, 20).
struct Frame {
    static constexpr Rect kFirst{0, 0, 10, 10}, kSecond{50, 20, 10, 10};
    // Must stay declared before the reference below, which is initialised from it. The draw
    // commands hold plain pointers, so this owner has to outlive their use.
    std::unique_ptr<Texture2D> shown = Opaque(4, 4);
    Texture2D& texture = *shown;
    DrawList list;
    // Gives the same list each time: vertices 0 to 5 and command 0 for the first square, vertices
    // 6 to 11 and command 1 for the second. The cases below rely on these indices. The texture's
    // own settings are not reset here.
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
    // Vertex 7 is the top left corner of the second square: moved from x 50 to 70, it stretches
    // the area to {50, 20, 20, 10}. The changes to the texture leave the list itself untouched, so
    // they must be seen through the texture. The last case splits the commands at vertex 4, inside
    // a triangle, and then the whole screen counts.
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
        // New for each case, because some changes alter the texture, which Build would not undo.
        Frame frame;
        FrameMemory memory;
        frame.Build();
        memory.Remember(frame.list);
        frame.Build();
        c.change(frame);
        const FrameMemory::Change change = memory.Compare(frame.list);
        EXPECT_TRUE(change.any) << c.what;
        // A negative width marks a case where the whole screen counts, so no area is compared.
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
    const std::unique_ptr<Texture2D> dotShown = Opaque(2, 2), otherShown = Opaque(2, 2);
    const Texture2D &dot = *dotShown, &other = *otherShown;
    // The textures alternate so that background, cloud, particles and overlay each get a command
    // of their own. With `extra` a further one is put in before the overlay, which then has
    // another place in the list but looks the same.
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
    // Still compared with the first list, so the cloud is back where it was and does not count.
    // The area is the box of all five particles, x 60 to 66, not just of the two new ones. With
    // both changes it is the box around the two areas: x 10 to 66 and y 10 to 62.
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
    // Nothing here has a texture, so all the quads share one command, and the changes have to be
    // told apart inside it.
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
    // The sprite covers x 10 to 50 before and 13 to 53 after, one part 43 wide. The three stars
    // stay in place and change only in alpha, giving a part each. The area still spans everything,
    // from 10 to 420 both ways.
    build(list, 13, 0.5f, 3);  // the sprite moved and the stars fade
    const FrameMemory::Change both = memory.Compare(list);
    std::vector<Rect> found = parts(both);
    // The order of the parts is not part of what is tested, so they are sorted before comparing.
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
        // The middle of a star: they are 20 wide and start at x 100 + 150 × i, y 400.
        const Vector2 star{110.f + 150.f * i, 410};
        EXPECT_TRUE(std::any_of(joined.parts.begin(), joined.parts.end(),
                                [&](const Rect& r) { return r.Contains(star); }))
            << "star " << i;
    }
}

// A change counts only where its texture shows: clear texels around a picture change nothing. Texels are
// 10 list pixels here; a texel more each side counts, for filtering.
TEST(FrameMemoryTest, WhatChangesShowsOnlyWhereItsTextureDoes) {
    // 10 × 10 texels, those at x 2..5, y 3..8 (from the bottom) showing.
    auto cloud = [](bool shows, bool fromFile) {
        auto t = std::make_unique<Texture2D>(10, 10);
        if (shows)
            for (int y = 3; y <= 8; ++y)
                for (int x = 2; x <= 5; ++x) t->SetPixel32(x, y, {255, 255, 255, 128});
        t->Apply();
        if (fromFile) {  // its pixels freed once uploaded, made again from its file
            // Copied before ReleasePixels, and held by value in the function below, which can
            // therefore write them out again after this block has ended.
            const std::vector<Color32> pixels = t->GetPixels32();
            t->SetSource(
                [pixels](Color32* out) { return std::copy(pixels.begin(), pixels.end(), out), true; });
            t->ReleasePixels();
        }
        return t;
    };
    auto quad = [](DrawList& list, const Texture2D* t, Vector2 at, Rect uv, bool repeat, float turn) {
        const float c = std::cos(turn), s = std::sin(turn);
        // Turns the corner by `turn` radians around the quad's bottom left, then moves it to `at`.
        auto corner = [&](float x, float y) { return Vector2{at.x + c * x - s * y, at.y + s * x + c * y}; };
        const Vector2 corners[4] = {corner(0, 0), corner(0, 100), corner(100, 100), corner(100, 0)};
        DrawCommand state;
        state.texture = t;
        state.repeat = repeat;
        list.AddQuad(state, corners, uv, Color::white());
    };
    constexpr Rect kNothing{-1, -1, -1, -1};
    struct Case {
        std::string what;
        bool shows = true, fromFile = false, repeat = false;
        Rect uvBefore, uvAfter;
        Vector2 before, after;
        float turn = 0;
        Rect area;
    };
    // The showing texels cover x 20 to 60 and y 30 to 90 of the quad, or 10 to 70 and 20 to 100
    // with the extra texel. Moved by 30 that is x 40 to 100, so both together give {10, 20, 90,
    // 80}. Mirrored, the columns lie at 30 to 90 and then 60 to 120. The clear strip shows u 0.75
    // to 0.9375 over both lists, past the 0.7 where the margin ends. The turned quad counts with
    // its full box, clear texels included.
    const std::vector<Case> cases = {
        {"a sprite moves",
         true,
         false,
         false,
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         {0, 0},
         {30, 0},
         0,
         {10, 20, 90, 80}},
        {"its pixels were freed",
         true,
         true,
         false,
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         {0, 0},
         {30, 0},
         0,
         {10, 20, 90, 80}},
        {"mirrored", true, false, false, {1, 0, -1, 1}, {1, 0, -1, 1}, {0, 0}, {30, 0}, 0, {30, 20, 90, 80}},
        {"a strip slides",
         true,
         false,
         true,
         {0.25f, 0, 1, 1},
         {0.3f, 0, 1, 1},
         {0, 0},
         {0, 0},
         0,
         {0, 20, 100, 80}},
        {"a strip slides only the clear part past",
         true,
         false,
         true,
         {0.75f, 0, 0.125f, 1},
         {0.8125f, 0, 0.125f, 1},
         {0, 0},
         {0, 0},
         0,
         kNothing},
        {"a clear picture moves",
         false,
         false,
         false,
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         {0, 0},
         {30, 0},
         0,
         kNothing},
        {"turned, the whole box",
         true,
         false,
         false,
         {0, 0, 1, 1},
         {0, 0, 1, 1},
         {0, 0},
         {0, 5},
         0.5f,
         {-47.94f, 0, 135.70f, 140.70f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists use this one texture, so they differ only in position or uv.
        const std::unique_ptr<Texture2D> t = cloud(c.shows, c.fromFile);
        DrawList before, after;
        before.width = after.width = 400;
        before.height = after.height = 300;
        quad(before, t.get(), c.before, c.uvBefore, c.repeat, c.turn);
        quad(after, t.get(), c.after, c.uvAfter, c.repeat, c.turn);
        FrameMemory memory;
        memory.Remember(before);
        const FrameMemory::Change change = memory.Compare(after);
        if (c.area == kNothing) {
            EXPECT_FALSE(change.any);
            continue;
        }
        // Stops the case here on failure, since the area means little when nothing or everything
        // changed.
        ASSERT_TRUE(change.any && !change.whole);
        // The expected numbers of the turned case are rounded to two decimals, hence this
        // tolerance.
        EXPECT_NEAR(change.area.x, c.area.x, 0.01f);
        EXPECT_NEAR(change.area.y, c.area.y, 0.01f);
        EXPECT_NEAR(change.area.width, c.area.width, 0.01f);
        EXPECT_NEAR(change.area.height, c.area.height, 0.01f);
    }
}

// The memory outlives the texture it was shown, so it must be able to compare without reading that
// texture again.
TEST(FrameMemoryTest, ANewTextureWhereAFreedOneWasIsANewPicture) {
    auto first = Opaque(4, 4);
    DrawList list;
    Quad(list, {0, 0, 10, 10}, first.get());
    FrameMemory memory;
    memory.Remember(list);
    // Same size, same version count, maybe the same address: only the id tells them apart.
    first.reset();
    auto second = Opaque(4, 4);
    // The list still points at the freed texture until this line. Its vertices stay as they were,
    // so the texture is the one thing that can make the difference.
    list.commands[0].texture = second.get();
    EXPECT_TRUE(memory.Compare(list).any);
}

}  // namespace
}  // namespace engine
