/*
 * Checks access to components by names known only at run time: finding them by type, calling their
 * methods and reading their fields. The fixture registers the test types first, since lookups go
 * by registered name. A name that does not fit gives null, false or an empty result.
 */
#include "engine/data/TypeLookup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "tests/support/Probe.h"

using namespace engine;

namespace {

struct TypeLookupTest : testing::Test {
    Player player;
    TypeLookupTest() { test::RegisterTestTypes(); }
};

TEST_F(TypeLookupTest, FindsComponentsByRegisteredNameAndBase) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    child->SetActive(false);
    auto* holder = root->AddComponent<test::Holder>();
    auto* hidden = child->AddComponent<test::Holder>();
    EXPECT_TRUE(IsOfType(*holder, "Holder"));
    EXPECT_TRUE(IsOfType(*holder, "Behaviour")) << "a base counts";
    EXPECT_FALSE(IsOfType(*holder, "Probe"));
    EXPECT_EQ(GetComponentOfType(*root, "Holder"), holder);
    EXPECT_EQ(GetComponentOfType(*root, "NotBuilt"), nullptr);
    // The last argument decides whether inactive objects count. The child was switched off, so its
    // holder appears only with true, after the root's.
    EXPECT_EQ(GetComponentsInChildrenOfType(*root, "Holder", false), (std::vector<Component*>{holder}));
    EXPECT_EQ(GetComponentsInChildrenOfType(*root, "Holder", true),
              (std::vector<Component*>{holder, hidden}));
}

TEST_F(TypeLookupTest, SendsMessagesAndReadsFieldsByName) {
    auto* holder = GameObject::Create("Root")->AddComponent<test::Holder>();
    holder->label = "lobby";
    EXPECT_TRUE(SendMessage(*holder, "Hit"));
    // The argument travels as text and is converted for the method: Hit adds 1 and Add adds 4,
    // which makes 5.
    EXPECT_TRUE(SendMessage(*holder, "Add", Node::Scalar("4")));
    EXPECT_EQ(holder->hits, 5);
    EXPECT_FALSE(SendMessage(*holder, "Missing"));
    auto label = GetFieldValue(*holder, "label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->scalar, "lobby");
    EXPECT_FALSE(GetFieldValue(*holder, "missing"));
    EXPECT_TRUE(GetFieldValue(*holder, "enabled")) << "a base's field";
}

}  // namespace
