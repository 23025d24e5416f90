/*
 * Asks Physics2D for overlaps and ray hits, and LayerMask for layer numbers and masks, against a
 * few shapes whose edges are easy to work out. The tests here never step the player, so the
 * answers reflect what was just set: position, layer, enabled state. Layer names and numbers come
 * from the settings the fixture loads.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace engine::physics_test {
namespace {

using Physics2DQueryTest = PhysicsFixture;
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(Physics2DQueryTest, OverlapPointPrefersTheMostRecentlyEnabledAndSeesMovesAtOnce) {
    CircleCollider2D* a = Circle("A", {0, 0}, 1, false);
    CircleCollider2D* b = Circle("B", {0.5f, 0}, 1, true);  // triggers count too
    b->gameObject()->layer = 1;
    // Off and Hidden cover the query point and are newer than B, so they would head the list if
    // they counted.
    CircleCollider2D* off = Circle("Off", {0, 0}, 1, false);
    off->SetEnabled(false);
    CircleCollider2D* hidden = Circle("Hidden", {0, 0}, 1, false);
    hidden->gameObject()->SetActive(false);

    // A spans -1 to 1 and B -0.5 to 1.5, so 0.2 is in both, while 1.4 below is in B alone.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{b, a}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMask::GetMask({"Default"})), a);
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    a->SetEnabled(false);
    a->SetEnabled(true);  // now the most recent
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), a);
    // A move is seen without waiting for a step.
    b->transform()->SetPosition({100000, 5});
    EXPECT_EQ(Physics2D::OverlapPoint({100000.5f, 5}), b);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}), (std::vector<Collider2D*>{a}));
}

TEST_F(Physics2DQueryTest, RaycastFindsTheNearestHit) {
    // Circle is entered at x = 4 from the left and at 6 from the right. Far lies behind it on the
    // same ray, from 99999, and Box starts at y = 4.
    CircleCollider2D* circle = Circle("Circle", {5, 0}, 1, false);
    BoxCollider2D* box = Box("Box", {0, 5}, {2, 2}, true);
    box->gameObject()->layer = 1;
    CircleCollider2D* far = Circle("Far", {100000, 0}, 1, false);
    const int defaultOnly = LayerMask::GetMask({"Default"});
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        int mask;
        Collider2D* collider;  // nullptr: a miss
        Vector2 point, normal;
        // fraction is hitDistance over the ray's length: 4 of 8 gives 0.5, while an infinite or
        // zero length gives 0. A start inside a shape is a hit at distance 0, with the normal
        // against the direction, or zero when there is no direction.
        float hitDistance, fraction;
    };
    const Case cases[] = {
        {"unbounded", {0, 0}, {1, 0}, kInf, ~0, circle, {4, 0}, {-1, 0}, 4, 0},
        {"direction is normalised", {0, 0}, {2, 0}, 8, ~0, circle, {4, 0}, {-1, 0}, 4, 0.5f},
        {"too short", {0, 0}, {1, 0}, 3.9f, ~0, nullptr, {}, {}, 0, 0},
        {"trigger box", {0, 0}, {0, 1}, kInf, ~0, box, {0, 4}, {0, -1}, 4, 0},
        {"masked out", {0, 0}, {0, 1}, kInf, defaultOnly, nullptr, {}, {}, 0, 0},
        {"nothing that way", {0, 0}, {-1, 0}, kInf, ~0, nullptr, {}, {}, 0, 0},
        {"starts inside", {5, 0}, {1, 0}, kInf, ~0, circle, {5, 0}, {-1, 0}, 0, 0},
        {"zero distance", {5.5f, 0}, {1, 0}, 0, ~0, circle, {5.5f, 0}, {-1, 0}, 0, 0},
        {"zero direction", {5.5f, 0}, {0, 0}, 10, ~0, circle, {5.5f, 0}, {0, 0}, 0, 0},
        {"zero length outside", {2, 0}, {1, 0}, 0, ~0, nullptr, {}, {}, 0, 0},
        {"far out", {99990, 0}, {1, 0}, kInf, ~0, far, {99999, 0}, {-1, 0}, 9, 0},
        // A long ray back towards the origin still lands exactly on the shape.
        {"long way back", {99000, 0}, {-1, 0}, kInf, ~0, circle, {6, 0}, {1, 0}, 98994, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_EQ(static_cast<bool>(hit), c.collider != nullptr);
        if (!c.collider) continue;
        // Looser in x: near 100000 neighbouring floats are about 0.008 apart, more than 1e-3.
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-2f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-2f);
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    }
}

TEST_F(Physics2DQueryTest, LayerMaskNamesLayersFromSettings) {
    EXPECT_EQ(LayerMask::NameToLayer("Target"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    EXPECT_EQ(LayerMask::LayerToName(1), "Trigger");
    EXPECT_EQ(LayerMask::LayerToName(9), "");
    // Bit n stands for layer n, so Trigger (1) and Target (2) give 0b110. An unknown name adds no
    // bit: with Lava, the mask is still Water's 1 << 3.
    EXPECT_EQ(LayerMask::GetMask({"Trigger", "Target"}), 0b110);
    EXPECT_EQ(LayerMask::GetMask({"Water", "Lava"}), 0b1000);
}

}  // namespace
}  // namespace engine::physics_test
