// The keyed table of live objects: one object per key, and purging the entries whose object is gone.
#include "game/foundation/ObjectPoolDictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Player.h"

namespace {
using engine::GameObject;
using engine::Ref;
using Table = game::ObjectPoolDictionary<std::string, Ref<GameObject>>;

// Three live objects that the tests use as values; the keys are plain strings unrelated to the
// object names.
class ObjectPoolDictionaryTest : public testing::Test {
  protected:
    engine::Player player;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
};

// The replaced object is only dropped from the table; the test never destroys it. Checking by key,
// by object and by the list of values shows that no trace of it is left in any of them.
TEST_F(ObjectPoolDictionaryTest, AddReplacesTheObjectOfAnExistingKey) {
    Table table;
    table.Add("bee", a);
    table.Add("bee", b);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Find("bee").get(), b);
    EXPECT_TRUE(table.ContainsObject(b));
    EXPECT_FALSE(table.ContainsObject(a));
    EXPECT_EQ(table.Values(), (std::vector<Ref<GameObject>>{b}));
}

// An absent key gives an empty Ref, the same answer as for a key that has been removed.
TEST_F(ObjectPoolDictionaryTest, FindAndRemoveOfAnAbsentKeyGiveNoneAndChangeNothing) {
    Table table;
    table.Add("ant", a);
    EXPECT_FALSE(table.Find("moth"));
    EXPECT_FALSE(table.Contains("moth"));
    table.Remove("moth");
    EXPECT_EQ(table.Count(), 1);
    table.Remove("ant");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Contains("ant"));
    EXPECT_FALSE(table.Find("ant"));
}

// Destroying an object empties the Ref stored for it, and RefineNull removes the entries whose Ref
// is empty. Two of the three go in one call while the live one keeps its key; the second call
// shows that the table may also become completely empty.
TEST_F(ObjectPoolDictionaryTest, RefineNullDropsTheEntriesWhoseObjectWasDestroyed) {
    Table table;
    table.Add("ant", a);
    table.Add("bee", b);
    table.Add("cat", c);
    engine::Object::DestroyImmediate(b);
    engine::Object::DestroyImmediate(c);
    table.RefineNull();
    EXPECT_EQ(table.Count(), 1);
    EXPECT_TRUE(table.Contains("ant"));
    EXPECT_EQ(table.Find("ant").get(), a);
    engine::Object::DestroyImmediate(a);
    table.RefineNull();
    EXPECT_EQ(table.Count(), 0);
}

}  // namespace
