/*
 * Checks that a Ref stops answering once its target object is gone, and that giving a Transform a
 * parent either recomputes its local placement or keeps it. Each test makes a Player before it
 * creates objects. Destroy takes effect when the player steps, while DestroyImmediate needs no
 * step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "support/Probe.h"

using namespace engine;

namespace {
TEST(Ref, ReadsNoneAfterItsTargetIsDestroyed) {
    Player player;
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    // The three refs watch the parent, its child and a component on that child, so destroying the
    // parent alone must empty them all.
    Ref<GameObject> p(parent), c(child);
    Ref<test::Probe> probe(child->AddComponent<test::Probe>());
    Object::Destroy(parent);
    EXPECT_TRUE(p && c && probe) << "Destroy waits for the end of the frame";
    player.Step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(p == nullptr);
}

TEST(Ref, ReusedSlotDoesNotRevive) {
    Player player;
    auto* a = GameObject::Create("a");
    Handle old = a->handle();
    Ref<GameObject> ref(a);
    Object::DestroyImmediate(a);
    // The next object may take the same slot; the generation tells them apart.
    auto* b = GameObject::Create("b");
    EXPECT_EQ(b->handle().index, old.index);
    EXPECT_FALSE(ref);
    EXPECT_NE(Ref<GameObject>(b), ref);
}

TEST(Ref, DestroyedTargetsCompareEqualToNone) {
    Player player;
    Ref<GameObject> a(GameObject::Create("a"));
    Ref<GameObject> b(GameObject::Create("b"));
    EXPECT_NE(a, b);
    Object::DestroyImmediate(a.get());
    Object::DestroyImmediate(b.get());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, Ref<GameObject>());
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Player player;
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* kept = GameObject::Create("kept");
    kept->transform()->SetLocalPosition({4, 2, 0});
    kept->transform()->SetParent(parent->transform());
    EXPECT_EQ(kept->transform()->position(), (Vector3{4, 2, 0}));
    // The world position stays, so the local one is worked back through the parent: (4 - 10) / 2 =
    // -3 and 2 / 2 = 1.
    EXPECT_EQ(kept->transform()->localPosition(), (Vector3{-3, 1, 0}));
    auto* local = GameObject::Create("local");
    local->transform()->SetLocalPosition({4, 2, 0});
    local->transform()->SetParent(parent->transform(), false);
    // The local numbers stay, so the parent's scale and offset now apply: 10 + 4 * 2 = 18 and 2 *
    // 2 = 4.
    EXPECT_EQ(local->transform()->position(), (Vector3{18, 4, 0}));
    // Index 0 belongs to kept, which joined the parent first.
    EXPECT_EQ(local->transform()->GetSiblingIndex(), 1);
    local->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), local);
}
}  // namespace
