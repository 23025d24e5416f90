/*
 * Checks that Instantiate makes a working, independent copy of an object tree. Sources are live
 * objects, a detached template and prefabs loaded from the fixtures. References that point inside
 * the copied tree must lead to the copied counterparts, while references to anything outside it
 * stay as they are. A Player lives through each test, and the last test also ends it while a copy
 * is still alive.
 */
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "support/Probe.h"

using namespace engine;
using test::Holder;
using test::Probe;

namespace {
struct InstantiateTest : testing::Test {
    Player player;
    // Registers the test components, which the prefab test needs because its file is read by
    // component name.
    InstantiateTest() { test::RegisterTestTypes(); }
};

TEST_F(InstantiateTest, RemapsInnerReferencesAndKeepsOuterOnes) {
    auto* outside = GameObject::Create("outside");
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* rh = root->AddComponent<Holder>();
    auto* ch = child->AddComponent<Holder>();
    // The links cover the cases a copy must tell apart: root to child, child to root, a list
    // holding the owner itself, and one object outside the tree.
    rh->other = ch;
    rh->target = outside;
    rh->list = {ch, rh};
    rh->speed = 9;
    rh->items = {{"a", 3}};
    // The call's target is an inner reference too. If it were not remapped, invoking the copy's
    // event would raise the hits of the original child.
    rh->onDone.persistentCalls.push_back(
        {ch, "Holder.Hit", [](Object* o) { static_cast<Holder*>(o)->Hit(); }});
    ch->target = root;
    ch->SetEnabled(false);
    child->transform()->SetLocalPosition({1, 2, 3});

    GameObject* copy = Instantiate(root);
    ASSERT_TRUE(copy);
    auto* copyRoot = copy->GetComponent<Holder>();
    GameObject* copyChild = copy->GetChild(0);
    auto* copyCh = copyChild->GetComponent<Holder>();
    EXPECT_NE(copy, root);
    EXPECT_EQ(copyRoot->other.get(), copyCh);
    EXPECT_EQ(copyRoot->target.get(), outside);
    EXPECT_EQ(copyRoot->list[0].get(), copyCh);
    EXPECT_EQ(copyRoot->list[1].get(), copyRoot);
    EXPECT_EQ(copyCh->target.get(), copy);
    EXPECT_FLOAT_EQ(copyRoot->speed, 9);
    EXPECT_EQ(copyRoot->items[0].count, 3);
    EXPECT_FALSE(copyCh->enabled());
    EXPECT_EQ(copyChild->transform()->localPosition(), (Vector3{1, 2, 3}));
    copyRoot->onDone.Invoke();
    EXPECT_EQ(copyCh->hits, 1);
    EXPECT_EQ(ch->hits, 0);
}

TEST_F(InstantiateTest, CopyUnderAParentRunsItsHooksAndKeepsLocalPlacement) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({5, 0, 0});
    auto original = GameObject::CreateDetached("template");
    original->transform()->SetLocalPosition({1, 0, 0});
    original->AddComponent<Probe>()->tag = "T";
    // Cleared after the template got its Probe, so the journal holds only what Instantiate causes.
    Probe::journal.clear();
    GameObject* copy = Instantiate(original.get(), parent->transform());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The local x of 1 is kept under a parent at 5, which gives 5 + 1 = 6 in the world.
    EXPECT_EQ(copy->transform()->position(), (Vector3{6, 0, 0}));
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"T.Awake", "T.OnEnable"}))
        << "the template itself stays dormant";
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
    auto* go = GameObject::Create("go", nullptr, true);
    // The object was created with a RectTransform, which the cast relies on; the copy must have
    // the same kind of transform to keep sizeDelta.
    static_cast<RectTransform*>(go->transform())->sizeDelta = {300, 40};
    go->AddComponent<Probe>();
    auto* h = go->AddComponent<Holder>();
    Holder* copy = Instantiate(h);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, h);
    EXPECT_EQ(static_cast<RectTransform*>(copy->transform())->sizeDelta, (Vector2{300, 40}));
}

TEST_F(InstantiateTest, PrefabTemplateCopiesAreIndependent) {
    Paths::SetContent(MEADOW_FIXTURES_DIR "/content");
    Prefab::ClearCache();
    // The typed null picks the overload that takes a std::string pointer.
    auto prefab = Prefab::Load("prefabs/sparkles.yaml", static_cast<std::string*>(nullptr));
    ASSERT_TRUE(prefab);
    GameObject* a = Instantiate(prefab->root.get());
    GameObject* b = Instantiate(prefab->root.get());
    a->GetComponent<Holder>()->speed = 1;
    // Speed 2 comes from the template; the 1 written to the first copy must reach neither the
    // template nor the second copy.
    EXPECT_FLOAT_EQ(b->GetComponent<Holder>()->speed, 2);
    EXPECT_EQ(b->GetComponent<Holder>()->other.get(), b->GetChild(0)->GetComponent<Holder>());
    Paths::SetContent("");
    Prefab::ClearCache();
}
}  // namespace

namespace {
TEST(InstantiatePrefab, TemplatesAndCopiesWithEngineSystemsEndWithTheRun) {
    // The second pass starts after a whole Player has come and gone, so state left over from the
    // first would show up here.
    for (int run = 0; run < 2; ++run) {
        Player player;
        Paths::SetContent(MEADOW_FIXTURES_DIR "/content");
        auto prefab = Prefab::Load("prefabs/gadget.yaml", static_cast<std::string*>(nullptr));
        ASSERT_TRUE(prefab);
        GameObject* copy = Instantiate(prefab->root.get());
        ASSERT_TRUE(copy);
        player.Step(3);
        // Destroy waits for the end of the frame, so the old copy and the new one exist side by
        // side until the next step.
        Object::Destroy(copy);
        Instantiate(prefab->root.get());
        player.Step(3);
        Paths::SetContent("");
    }  // the player ends with a live copy, and clears the template with its caches
}
}  // namespace
