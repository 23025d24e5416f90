/*
 * Checks that a collider's world shape agrees across its bounds, its own OverlapPoint, the
 * Physics2D queries and the trigger hooks of a step. A table of cases builds an object named
 * Shape, tries a point just inside and one just outside, then removes the objects before the next
 * case. A second test looks the collider types up in the TypeRegistry and checks that their fields
 * are found and which types can be created.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics2D.h"

namespace engine::physics_test {
namespace {

using Collider2DTest = PhysicsFixture;

TEST_F(Collider2DTest, SizeFollowsWorldScaleRotationAndOffset) {
    struct Case {
        const char* name;
        // A function, so that the objects come to life inside the loop, after the previous case's
        // are gone.
        std::function<Collider2D*()> make;
        Vector2 center, extents;  // expected world bounds
        Vector2 inside, outside;
    };
    const Case cases[] = {
        // Under a UI canvas (scale 0.01) sizes are UI units: radius 50 is half a world unit.
        {"circle under the canvas",
         [] {
             GameObject* canvas = GameObject::Create("Canvas");
             canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
             GameObject* go = GameObject::Create("Shape", canvas, true);
             go->transform()->SetLocalPosition({100, 0, 0});
             auto* c = go->AddComponent<CircleCollider2D>();
             c->radius = 50;
             return c;
         },
         {1, 0},
         {0.5f, 0.5f},
         {1.45f, 0},
         {1.55f, 0}},
        // A circle takes the larger scale; the offset scales (and flips) with the object.
        {"circle with offset and flipped scale",
         [] {
             // The radius stays at its default 0.5: times 3, the larger scale without its sign, it
             // gives 1.5. The offset 1 * -3 puts the centre at -3, so the circle spans -4.5 to
             // -1.5 in x.
             GameObject* go = GameObject::Create("Shape");
             go->transform()->SetLocalScale({-3, 1, 1});
             auto* c = go->AddComponent<CircleCollider2D>();
             c->offset = {1, 0};
             return c;
         },
         {-3, 0},
         {1.5f, 1.5f},
         {-4.4f, 0},
         {-1.4f, 0}},
        // A 2 x 0.5 box turned 90 degrees stands 0.5 wide and 2 high.
        {"turned box",
         [] {
             // Without the turn both points would swap their answers: (0.2, 0.95) lies above a box
             // 0.5 high, and (0.3, 0) lies within one 2 wide.
             GameObject* go = GameObject::Create("Shape");
             go->transform()->SetLocalScale({2, 0.5f, 1});
             go->transform()->SetLocalEulerAngles({0, 0, 90});
             return go->AddComponent<BoxCollider2D>();
         },
         {0, 0},
         {0.25f, 1},
         {0.2f, 0.95f},
         {0.3f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider2D* shape = c.make();
        const Bounds b = shape->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
        EXPECT_TRUE(shape->OverlapPoint(c.inside));
        EXPECT_FALSE(shape->OverlapPoint(c.outside));
        // Box2D's body has the same shape: the queries and a tiny trigger at each point agree.
        EXPECT_EQ(Physics2D::OverlapPoint(c.inside), shape);
        EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
        // Added after the queries, as these circles would otherwise answer at their own centres.
        // Both are triggers, so they can touch Shape whatever its isTrigger; Shape has no probe,
        // so In's side alone is logged.
        Circle("In", c.inside, 0.001f, true);
        Circle("Out", c.outside, 0.001f, true);
        player->Step();
        EXPECT_EQ(Take(), Log{"In:enter:Shape"});
        shape->SetEnabled(false);
        EXPECT_FALSE(shape->OverlapPoint(c.inside)) << "a disabled collider holds no point";
        for (const char* name : {"Canvas", "Shape", "In", "Out"})
            if (GameObject* go = GameObject::Find(name)) Object::DestroyImmediate(go);
        player->Step();
        // Empties the log, which the next case compares whole.
        Take();
    }
}

TEST_F(Collider2DTest, ScenesSeeTheColliderFields) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
        bool creatable;
    };
    const Case cases[] = {
        {"Collider2D", {"enabled", "isTrigger", "offset"}, false},
        {"CircleCollider2D", {"enabled", "isTrigger", "offset", "radius"}, true},
        {"BoxCollider2D", {"enabled", "isTrigger", "offset", "size"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TypeInfo* info = TypeRegistry::Find(c.type);
        ASSERT_NE(info, nullptr);
        // Fields beyond the listed ones go unnoticed.
        for (const char* field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
        EXPECT_EQ(static_cast<bool>(info->create), c.creatable);
    }
}

}  // namespace
}  // namespace engine::physics_test
