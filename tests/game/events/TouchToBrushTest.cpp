/*
 * Checks the brush picture at pixel level: how it is set up, where a pass puts its stamps, which
 * pixels change colour, and when the picture counts as cleared. Most tests skip physics and call
 * UpdateTexture directly with a contact point, a window radius and a test radius, after setting
 * prevPoint, from which the pass measures its move. A pixel is in pointList until it is painted,
 * so the list, the working texture and the clear count have to agree. WrittenPass is a plain
 * second implementation of the same pass, and a randomised test compares the two pixel by pixel.
 */
#include "game/events/TouchToBrush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

// Partial alphas and, on every third diagonal, fully transparent source pixels.
std::uint8_t Mixed(int x, int y) { return (x + y) % 3 == 0 ? 0 : static_cast<std::uint8_t>(40 + x); }

class TouchToBrushTest : public BrushFixture {};

TEST_F(TouchToBrushTest, Defaults) {
    TouchToBrush fresh;
    EXPECT_EQ(fresh.brushType, BrushType::Erase);
    EXPECT_FALSE(fresh.useStencil);
    EXPECT_TRUE(fresh.stencilTarget.empty());
    EXPECT_EQ(fresh.setColor, (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(fresh.clearRatio, 0.1f);
    EXPECT_FALSE(fresh.cleared);
    EXPECT_EQ(fresh.collisionPoint, Vector3{});
}

TEST_F(TouchToBrushTest, DuplicateTextureMakesAnEqualTextureOfItsOwn) {
    Texture2D picture(3, 2);
    picture.SetPixel32(2, 1, {1, 2, 3, 4});
    auto copy = TouchToBrush::duplicateTexture(picture);
    EXPECT_EQ(copy->GetPixels32(), picture.GetPixels32());
    // Equal pixels under a different id, and the write below must not reach the source, which
    // would otherwise be erased along with the copy.
    EXPECT_NE(copy->id(), picture.id());
    copy->SetPixel32(2, 1, {});
    EXPECT_EQ(picture.GetPixel32(2, 1), (Color32{1, 2, 3, 4}));
}

class TouchToBrushSetUpTest : public TouchToBrushTest, public testing::WithParamInterface<BrushType> {};

TEST_P(TouchToBrushSetUpTest, RegistersTheVisiblePixelsAndShowsTheWorkingTexture) {
    // Mixed leaves 36 of the 108 pixels transparent, 4 in each row of 12, so 72 are registered.
    TouchToBrush* b = Picture(GetParam(), 12, 9, 10, Mixed);
    int visible = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const Color32 src = Source(x, y, Mixed(x, y));
            visible += src.a > 0;
            // The key is x * 100000 + y, so pixel (2, 1) has key 200001. Keys are unique while y
            // stays below 100000, and in ascending order they run column by column. Transparent
            // pixels get no key and so are never painted or counted.
            EXPECT_EQ(b->pointList.ContainsKey(x * 100000 + y), src.a > 0) << x << ", " << y;
            Color32 expected = src;
            if (GetParam() == BrushType::Appear) expected.a = 0;  // invisible, colour kept
            EXPECT_EQ(Shown(*b, x, y), expected) << x << ", " << y;
            // m_Colors runs row by row, unlike the keys.
            EXPECT_EQ(b->m_Colors[static_cast<size_t>(y * 12 + x)], expected);
        }
    EXPECT_EQ(b->totalCount, visible);
    EXPECT_EQ(b->pointList.Count(), visible);
    auto* shown = b->GetComponent<engine::RawImage>();
    EXPECT_EQ(shown->texture, b->m_Texture);
    EXPECT_NE(b->m_Texture, source) << "a working copy, not the source";
    EXPECT_EQ(b->m_Texture->filterMode, Texture2D::FilterMode::Bilinear);
    EXPECT_EQ(b->m_Texture->wrapMode, Texture2D::WrapMode::Clamp);
    EXPECT_EQ(b->gameObject()->layer, engine::Settings::LayerIndex("Target"));
}

INSTANTIATE_TEST_SUITE_P(Types, TouchToBrushSetUpTest, testing::Values(BrushType::Erase, BrushType::Appear));

TEST_F(TouchToBrushTest, ASpritePictureIsShownFromItsWorkingTextureWithTheImagesLook) {
    const auto dir = test::FreshTempDir("meadow-brush");
    // The file starts with its top row while texture row 0 is the bottom one. The first value, 0,
    // is therefore expected at (0, 1) and the last, 5 * 40 = 200, at (2, 0).
    std::vector<std::uint8_t> rgba;  // 3 × 2, top row first
    for (int i = 0; i < 6; ++i) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * i), 9, 9, 255});
    ASSERT_TRUE(engine::WritePng((dir / "dirt.png").string(), rgba, 3, 2));
    engine::Paths::SetContent(dir);
    engine::Image* image = MakeImage("Dirt", kCentre, {3, 2});
    image->sprite = engine::Sprite::Load("dirt.png", nullptr);
    image->color = {1, 1, 1, 0.5f};
    image->material = std::make_shared<engine::Material>();
    auto* b = image->gameObject()->AddComponent<TouchToBrush>();
    b->SetBrushIndex(1);
    // The content folder is a static setting, so it is reset before the assertions, which can
    // leave the test early.
    engine::Paths::SetContent({});

    ASSERT_TRUE(b->m_Texture);
    EXPECT_EQ(b->m_Texture->GetPixel32(0, 1), (Color32{0, 9, 9, 255})) << "top left";
    EXPECT_EQ(b->m_Texture->GetPixel32(2, 0), (Color32{200, 9, 9, 255})) << "bottom right";
    EXPECT_EQ(b->totalCount, 6);
    auto* shown = b->GetComponent<engine::RawImage>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->texture, b->m_Texture);
    EXPECT_EQ(shown->color, image->color);
    EXPECT_EQ(shown->material, image->material);
    // The RawImage takes over texture, colour and material; if the old image were still drawn, the
    // unpainted sprite would show where pixels are erased.
    EXPECT_FALSE(image->enabled()) << "the sprite is no longer drawn";
}

// Stamps of a tenth of a pixel on a picture of 100 pixels per unit: each stamp takes exactly the pixel
// under its centre, so the taken pixels show where the stamps fell.
struct StampCase {
    const char* name;
    float move;
    // The x of each pixel expected to be taken, in ascending order.
    std::vector<int> columns;
};

class TouchToBrushStampTest : public TouchToBrushTest, public testing::WithParamInterface<StampCase> {};

// A pass makes floor(move / 0.3) stamps, at least one, and the last always falls on the contact
// point. From x = 1, a move of 0.65 gives two stamps, at 1.3 and 1.65, so columns 130 and 165. A
// move of 1 gives three, at 1.3, 1.6 and 2, the last step being longer. The starting point is not
// stamped again unless the brush rests.
TEST_P(TouchToBrushStampTest, StampsEvery0_3UnitsAndAlwaysOnTheContactPoint) {
    TouchToBrush* b = Picture(BrushType::Erase, 300, 20, 100);
    player.Step();
    b->prevPoint = {1, 0.1f, 0};
    const Vector3 point{1 + GetParam().move, 0.1f, 0};
    b->UpdateTexture(point, 0.02f, 0.001f);
    std::vector<int> taken;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 300; ++x)
            if (!b->pointList.Contains(x, y)) {
                EXPECT_EQ(y, 10);
                EXPECT_EQ(Shown(*b, x, y), (Color32{0, 0, 0, 0}));
                taken.push_back(x);
            }
    EXPECT_EQ(taken, GetParam().columns);
    EXPECT_TRUE(input_test::Near(b->prevPoint, point));
}

INSTANTIATE_TEST_SUITE_P(Moves, TouchToBrushStampTest,
                         testing::Values(StampCase{"Resting", 0, {100}}, StampCase{"Move0_29", 0.29f, {129}},
                                         StampCase{"Move0_65", 0.65f, {130, 165}},
                                         StampCase{"Move1", 1, {130, 160, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColourCase {
    const char* name;
    BrushType type;
    engine::Color setColor;
};

class TouchToBrushColourTest : public TouchToBrushTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(TouchToBrushColourTest, ThePixelsUnderTheCircleTakeTheirColourOnceAndOnlyThoseAreSent) {
    TouchToBrush* b = Picture(GetParam().type, 60, 40, 10, Mixed);
    b->setColor = GetParam().setColor;
    player.Step();
    const Vector3 q{3, 2, 0};
    // With prevPoint on the contact point the move is zero, so the pass is a single stamp.
    b->prevPoint = q;
    const std::uint64_t before = b->m_Texture->version();
    b->UpdateTexture(q, 1, 1);
    EXPECT_EQ(b->m_Texture->version(), before + 1) << "one upload per pass";
    const auto sent = b->m_Texture->lastApplied();
    // The centre is pixel (30, 20) and a radius of 1 unit is 10 pixels, so the window runs from 20
    // to 40 and from 10 to 30. The whole window is sent, including corners outside the circle.
    EXPECT_EQ(sent.x, 20);
    EXPECT_EQ(sent.y, 10);
    EXPECT_EQ(sent.w, 20);
    EXPECT_EQ(sent.h, 20);
    const bool erase = GetParam().type == BrushType::Erase;
    const auto& c = GetParam().setColor;
    const Color32 erased{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                         static_cast<std::uint8_t>(c.b * 255), static_cast<std::uint8_t>(c.a * 255)};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const Color32 src = Source(x, y, Mixed(x, y));
            const float d = std::hypot(x / 10.f - q.x, y / 10.f - q.y);
            Color32 untouched = src;
            if (!erase) untouched.a = 0;
            // Pixels between 0.99 and 1.01 units are left unchecked, because rounding may put them
            // on either side of the edge.
            if (src.a == 0 || d > 1.01f) {
                EXPECT_EQ(Shown(*b, x, y), untouched) << x << ", " << y;
            } else if (d < 0.99f) {
                EXPECT_EQ(Shown(*b, x, y), erase ? erased : src) << x << ", " << y;
                EXPECT_FALSE(b->pointList.Contains(x, y));
            }
        }
    // The first pass removed these pixels from pointList, so the same stamp finds nothing to
    // change.
    b->UpdateTexture(q, 1, 1);
    EXPECT_EQ(b->m_Texture->version(), before + 1) << "a pass that changes nothing sends nothing";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TouchToBrushColourTest,
                         testing::Values(ColourCase{"EraseClear", BrushType::Erase, {0, 0, 0, 0}},
                                         ColourCase{"EraseRed", BrushType::Erase, {1, 0, 0, 1}},
                                         ColourCase{"AppearOwnColours", BrushType::Appear, {1, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The written pass over a map from key to colour: stamps every 0.3 units, a window of pixels around each,
// x outer, y inner, each pixel tested by its key and its corner's distance (an unrotated picture at the
// origin with the stage scale 1).
void WrittenPass(std::map<int, Color32>& points, std::vector<Color32>& shown, int W, int H, Vector2 layout,
                 Vector3& prev, Vector3 point, float radius, float radius2, BrushType type,
                 Color32 setColor) {
    // Depth is ignored: only the move within the picture's plane decides the number of stamps.
    Vector3 d = point - prev;
    d.z = 0;
    int n = static_cast<int>(std::floor(d.magnitude() / 0.3f));
    if (n == 0) n = 1;
    const Vector3 dir = d.normalized();
    const Vector3 centre{layout.x / 2, layout.y / 2, 0};
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    Vector3 q;
    for (int k = 1; k <= n; ++k) {
        // The last stamp uses the point itself, so a pass that makes one stamp never uses dir,
        // which has no meaning for a move of zero.
        const Vector3 c = k < n ? prev + dir * 0.3f * static_cast<float>(k) : point;
        // The turn is zero here, but going through the centre can round the last digits. The
        // caller compares prev with ASSERT_EQ, so the arithmetic matters.
        q = centre + engine::Quaternion::Euler(0, 0, -0.f) * (c - centre);
        const int cx = static_cast<int>((fw / layout.x) * q.x), cy = static_cast<int>((fh / layout.y) * q.y);
        const float rx = fw * radius / layout.x, ry = fh * radius / layout.y;
        // Clamping to the picture's size keeps a stamp beyond the edge from indexing outside the
        // arrays: a window wholly outside becomes empty, as both ends meet at 0 or at the size.
        const int xmin = static_cast<int>(std::floor(std::clamp(cx - rx, 0.f, fw)));
        const int xmax = static_cast<int>(std::floor(std::clamp(cx + rx, 0.f, fw)));
        const int ymin = static_cast<int>(std::floor(std::clamp(cy - ry, 0.f, fh)));
        const int ymax = static_cast<int>(std::floor(std::clamp(cy + ry, 0.f, fh)));
        // The upper ends are exclusive, so a pixel exactly one radius to the right or above is not
        // visited.
        for (int x = xmin; x < xmax; ++x)
            for (int y = ymin; y < ymax; ++y) {
                auto it = points.find(x * 100000 + y);
                // Either transparent in the source or already painted by an earlier stamp.
                if (it == points.end()) continue;
                const Vector2 P{0 + layout.x * static_cast<float>(x) / fw,
                                0 + layout.y * static_cast<float>(y) / fh};
                if ((P - Vector2{q.x, q.y}).sqrMagnitude() <= radius2 * radius2) {
                    // Erase writes one colour for all pixels; Appear gives back the colour
                    // registered for the pixel. Removing the entry makes sure it is painted once.
                    shown[static_cast<size_t>(y * W + x)] = type == BrushType::Erase ? setColor : it->second;
                    points.erase(it);
                }
            }
    }
    // Stores the last stamp in the picture's own frame, from which the next pass measures.
    prev = {q.x, q.y, 0};
}

class TouchToBrushWrittenPassTest : public TouchToBrushTest, public testing::WithParamInterface<BrushType> {};

TEST_P(TouchToBrushWrittenPassTest, PaintsExactlyTheWrittenPixelLoop) {
    TouchToBrush* b = Picture(GetParam(), 150, 90, 10, Mixed);
    b->setColor = {1, 0.5f, 0, 1};
    // The count cannot fall below zero, so the picture never clears and all 60 passes paint.
    b->clearRatio = 0;  // paints on to the end
    player.Step();
    std::map<int, Color32> points;
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < 90; ++y)
            if (Mixed(x, y) > 0) points[x * 100000 + y] = Source(x, y, Mixed(x, y));
    std::vector<Color32> shown = b->m_Texture->GetPixels32();
    // A fixed seed repeats the same passes on each run with the same standard library. The points
    // reach 2 units beyond the 15 × 9 picture on all sides, so windows cut off by an edge are
    // covered too.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-2, 17), up(-2, 11), size(0.2f, 2.5f);
    Vector3 prev{3, 3, 0};
    b->prevPoint = prev;
    for (int pass = 0; pass < 60; ++pass) {
        const Vector3 point{along(random), up(random), 0};
        // The test radius comes out between 0.1 and 1.25 times the window radius, so sometimes the
        // circle and sometimes the window limits the stamp.
        const float r = size(random), r2 = r * size(random) / 2;
        // 0.5 * 255 is 127.5, which is expected as 128.
        WrittenPass(points, shown, 150, 90, {15, 9}, prev, point, r, r2, GetParam(), {255, 128, 0, 255});
        b->UpdateTexture(point, r, r2);
        // Stops at the first pass that differs, since later ones would carry the difference along.
        ASSERT_EQ(b->pointList.Count(), static_cast<int>(points.size())) << "pass " << pass;
        ASSERT_EQ(b->m_Texture->GetPixels32(), shown) << "pass " << pass;
        ASSERT_EQ(b->prevPoint, prev);
    }
    // The counts are already equal, so finding each remaining key here proves that both hold the
    // same pixels.
    for (auto& [key, colour] : points) EXPECT_TRUE(b->pointList.ContainsKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Types, TouchToBrushWrittenPassTest,
                         testing::Values(BrushType::Erase, BrushType::Appear));

// The centre is (5, 5), so the contact is offset by (0, 2). Turned back by 90 degrees this becomes
// (2, 0), the point (7, 5) or pixel (70, 50). prevPoint is kept in that frame too, and the
// picture's rotation must be the same after the pass.
TEST_F(TouchToBrushTest, ARotatedPictureIsPaintedInItsOwnFrameAndKeepsItsTurn) {
    TouchToBrush* b = Picture(BrushType::Erase, 100, 100);
    b->rectTR->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    player.Step();
    b->prevPoint = {5, 7, 0};
    b->UpdateTexture({5, 7, 0}, 0.1f, 0.01f);  // 2 units above the centre: 2 units right in its frame
    EXPECT_FALSE(b->pointList.Contains(70, 50));
    EXPECT_TRUE(b->pointList.Contains(50, 70));
    EXPECT_EQ(b->pointList.Count(), 9999);
    EXPECT_TRUE(input_test::Near(b->prevPoint, {7, 5, 0}));
    EXPECT_NEAR(b->rectTR->localRotation().eulerAngles().z, 90, 1e-3);
}

// 10000 registered pixels, `keepColumns` columns on the right left untouched, then one pass of a
// tenth-of-a-pixel stamp on a remaining pixel or on a taken one.
struct ClearCase {
    const char* name;
    float clearRatio;
    int keepColumns;
    bool takesOne;
    bool cleared;
};

class TouchToBrushClearTest : public TouchToBrushTest, public testing::WithParamInterface<ClearCase> {};

// Clearing needs strictly fewer pixels than clearRatio * 10000. With 0.1 the limit is 1000: ten
// columns left are exactly 1000 and do not clear, one pixel less does. A ratio of 1.5 sets the
// limit at 15000, above the full count, so the first pass clears.
TEST_P(TouchToBrushClearTest, ClearsWhenFewerThanTheRatioRemain) {
    TouchToBrush* b = Picture(BrushType::Erase, 100, 100);
    b->clearRatio = GetParam().clearRatio;
    CountClears(b);
    player.Step();
    // Pixels are removed straight from the list, not by painting, so the clear is decided in the
    // single pass below.
    for (int x = 0; x < 100 - GetParam().keepColumns; ++x)
        for (int y = 0; y < 100; ++y) b->pointList.RemoveKey(x * 100000 + y);
    // Placed far off the 10 × 10 unit picture; it is there to show whether the pass lets go of its
    // brush.
    b->collision = Circle({50, 50, 0}, 1);
    // 9.9 units is column 99, which is kept in all the cases; 0.1 is column 1, already removed
    // when ten columns are kept.
    const Vector3 at = GetParam().takesOne ? Vector3{9.9f, 5, 0} : Vector3{0.1f, 5, 0};
    b->prevPoint = at;
    b->UpdateTexture(at, 0.2f, 0.001f);
    EXPECT_EQ(b->cleared, GetParam().cleared);
    EXPECT_EQ(clears, GetParam().cleared ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(b->collision), !GetParam().cleared) << "the circle is dropped at clearing";
}

INSTANTIATE_TEST_SUITE_P(Ratios, TouchToBrushClearTest,
                         testing::Values(ClearCase{"Exactly1000Left", 0.1f, 10, false, false},
                                         ClearCase{"Only999Left", 0.1f, 10, true, true},
                                         ClearCase{"AboveOneClearsUntouched", 1.5f, 100, false, true},
                                         ClearCase{"ZeroNeverClears", 0, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::brush_test
