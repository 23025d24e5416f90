// Filled images drawn headless: which pixels of the 100-pixel square each fill method, origin, direction
// and amount covers.
#include <gtest/gtest.h>

#include <string>

#include "SceneDrawerTestScene.h"
#include "engine/ui/Image.h"

namespace engine::draw_test {
namespace {
using M = Image::FillMethod;

struct FillCase {
    M method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 point;  // in the square: (0, 0) bottom left, (1, 1) top right
    bool inside;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "method " << static_cast<int>(c.method) << " origin " << c.origin
        << (c.clockwise ? " cw " : " ccw ") << c.amount << " at (" << c.point.x << ", " << c.point.y << ")";
}

class ImageFillTest : public DrawScene, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversThePartTheFillShows) {
    const FillCase& c = GetParam();
    Load("fill");
    auto* image = Find("Canvas/Fill")->GetComponent<Image>();
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    player.Step();
    Shot("fill_" + std::to_string(static_cast<int>(c.method)) + "_" + std::to_string(c.origin) +
         (c.clockwise ? "_cw_" : "_ccw_") + std::to_string(static_cast<int>(c.amount * 1000)));
    // The square spans pixels [190, 290) × [85, 185).
    const int x = 190 + static_cast<int>(c.point.x * 100), y = 85 + static_cast<int>(c.point.y * 100);
    EXPECT_EQ(At(x, y), c.inside ? kWhite : kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    testing::Values(
        // Horizontal: 0 from the left, 1 from the right; Vertical: 0 from the bottom, 1 from the top.
        FillCase{M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
        FillCase{M::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
        FillCase{M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
        FillCase{M::Horizontal, 1, true, 0.3f, {0.6f, 0.5f}, false},
        FillCase{M::Vertical, 0, true, 0.3f, {0.5f, 0.2f}, true},
        FillCase{M::Vertical, 0, true, 0.3f, {0.5f, 0.4f}, false},
        FillCase{M::Vertical, 1, true, 0.3f, {0.5f, 0.8f}, true},
        FillCase{M::Vertical, 1, true, 0.3f, {0.5f, 0.6f}, false},
        // Radial90 round a corner: clockwise from bottom left starts up the left edge.
        FillCase{M::Radial90, 0, true, 0.25f, {0.1f, 0.8f}, true},
        FillCase{M::Radial90, 0, true, 0.25f, {0.8f, 0.1f}, false},
        FillCase{M::Radial90, 0, false, 0.25f, {0.8f, 0.1f}, true},
        FillCase{M::Radial90, 0, false, 0.25f, {0.1f, 0.8f}, false},
        FillCase{M::Radial90, 1, true, 0.25f, {0.8f, 0.9f}, true},  // top left: along the top edge
        FillCase{M::Radial90, 1, true, 0.25f, {0.1f, 0.2f}, false},
        FillCase{M::Radial90, 2, true, 0.25f, {0.9f, 0.2f}, true},  // top right: down the right edge
        FillCase{M::Radial90, 2, true, 0.25f, {0.2f, 0.9f}, false},
        FillCase{M::Radial90, 3, true, 0.25f, {0.2f, 0.1f}, true},  // bottom right: along the bottom
        FillCase{M::Radial90, 3, true, 0.25f, {0.9f, 0.8f}, false},
        FillCase{M::Radial90, 0, true, 0.5f, {0.45f, 0.55f}, true},  // half: up to the diagonal
        FillCase{M::Radial90, 0, true, 0.5f, {0.55f, 0.45f}, false},
        // Radial180 round an edge's centre: clockwise from the bottom starts towards the left.
        FillCase{M::Radial180, 0, true, 0.25f, {0.1f, 0.3f}, true},
        FillCase{M::Radial180, 0, true, 0.25f, {0.4f, 0.9f}, false},
        FillCase{M::Radial180, 0, true, 0.25f, {0.7f, 0.3f}, false},
        FillCase{M::Radial180, 0, false, 0.25f, {0.9f, 0.3f}, true},
        FillCase{M::Radial180, 0, false, 0.25f, {0.1f, 0.3f}, false},
        FillCase{M::Radial180, 1, true, 0.5f, {0.5f, 0.8f}, true},  // left edge: the top half first
        FillCase{M::Radial180, 1, true, 0.5f, {0.5f, 0.2f}, false},
        FillCase{M::Radial180, 2, true, 0.5f, {0.8f, 0.5f}, true},  // top edge: the right half first
        FillCase{M::Radial180, 2, true, 0.5f, {0.2f, 0.5f}, false},
        FillCase{M::Radial180, 3, true, 0.5f, {0.5f, 0.2f}, true},  // right edge: the bottom half first
        FillCase{M::Radial180, 3, true, 0.5f, {0.5f, 0.8f}, false},
        // Radial360 round the centre, starting towards the bottom, right, top or left.
        FillCase{M::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, true},  // a clock: top, then right
        FillCase{M::Radial360, 2, true, 0.25f, {0.25f, 0.75f}, false},
        FillCase{M::Radial360, 2, true, 0.25f, {0.75f, 0.25f}, false},
        FillCase{M::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, true},
        FillCase{M::Radial360, 2, false, 0.25f, {0.75f, 0.75f}, false},
        FillCase{M::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, true},
        FillCase{M::Radial360, 0, true, 0.25f, {0.75f, 0.25f}, false},
        FillCase{M::Radial360, 1, true, 0.25f, {0.75f, 0.25f}, true},
        FillCase{M::Radial360, 1, true, 0.25f, {0.75f, 0.75f}, false},
        FillCase{M::Radial360, 3, true, 0.25f, {0.25f, 0.75f}, true},
        FillCase{M::Radial360, 3, true, 0.25f, {0.25f, 0.25f}, false},
        FillCase{M::Radial360, 2, true, 0.125f, {0.6f, 0.9f}, true},  // an eighth: up to the corner
        FillCase{M::Radial360, 2, true, 0.125f, {0.9f, 0.6f}, false},
        FillCase{M::Radial360, 2, true, 0.75f, {0.25f, 0.25f}, true},
        FillCase{M::Radial360, 2, true, 0.75f, {0.25f, 0.75f}, false},
        // Nothing and everything.
        FillCase{M::Radial360, 2, true, 0.f, {0.5f, 0.6f}, false},
        FillCase{M::Radial360, 2, true, 1.f, {0.05f, 0.95f}, true},
        FillCase{M::Horizontal, 0, true, 0.f, {0.01f, 0.5f}, false}));

}  // namespace
}  // namespace engine::draw_test
