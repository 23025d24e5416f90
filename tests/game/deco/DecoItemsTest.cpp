/*
 * Tests the item container without the step and its panel. Container() builds it from a list of
 * categories, activating it prepares the templates, and LoadData() or CreateItem() then fills
 * decoList. That list runs from back to front and is also the order in which the layout is saved.
 * Items with a channel hang on anchors and displace others that share a channel bit; free items
 * lie directly under the container and pile up. Removed objects are counted only after a frame has
 * been stepped.
 */
#include "game/deco/DecoItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <tuple>

#include "engine/core/Quaternion.h"
#include "game/deco/TouchToMove.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::deco_test {
namespace {

class DecoItemsTest : public DecoFixture {};

struct DefaultCase {
    const char* name;
    std::vector<Category> categories;
    std::vector<int> placed;  // categories (sorted numbers) placed, back to front
};
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class DecoItemsDefaultTest : public DecoItemsTest, public testing::WithParamInterface<DefaultCase> {};

TEST_P(DecoItemsDefaultTest, WithoutSavedDataEachDefaultIsPlacedInSortedOrder) {
    // Sets up a store without a layout for this container, which is what makes LoadData() fall
    // back to the defaults.
    Data();
    DecoItems* items = Container(GetParam().categories);
    items->gameObject()->SetActive(true);
    items->LoadData();
    EXPECT_EQ(Placed(items), GetParam().placed);
    // The default of a category is its item 0.
    for (const auto& entry : items->decoList) EXPECT_EQ(entry.info.itemIndex, 0);
}

// The expected numbers are those after sorting. In the first case the category with sortOrder 1
// becomes 0 and the one with sortOrder 2 becomes 1, which gives {0, 1}.
INSTANTIATE_TEST_SUITE_P(Cases, DecoItemsDefaultTest,
                         testing::Values(DefaultCase{"sorted by sortOrder",
                                                     {{.sortOrder = 2, .channel = 1, .isDefault = true},
                                                      {.sortOrder = 1, .channel = 2, .isDefault = true}},
                                                     {0, 1}},
                                         DefaultCase{"not default skipped",
                                                     {{.sortOrder = 0, .channel = 1, .isDefault = true},
                                                      {.sortOrder = 1, .channel = 2, .isDefault = false}},
                                                     {0}},
                                         // The later default (channel 1) shares a place with the earlier wide
                                         // one (channel 3) and takes it.
                                         DefaultCase{"a later default displaces an earlier one",
                                                     {{.sortOrder = 0, .channel = 3, .isDefault = true},
                                                      {.sortOrder = 1, .channel = 1, .isDefault = true}},
                                                     {1}},
                                         DefaultCase{"free defaults stay beside each other",
                                                     {{.sortOrder = 0, .isDefault = true, .free = true},
                                                      {.sortOrder = 1, .isDefault = true, .free = true}},
                                                     {0, 1}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Turns "not default skipped" into "not_default_skipped", since a
                             // test name may not contain spaces. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(DecoItemsTest, AnEmptySavedListShowsNothing) {
    UserDataManager* data = Data();
    // An empty list is still a saved layout, so it keeps both defaults away; only a missing one
    // brings them in.
    data->AddDecoInfo("Test", std::vector<UserDecoItemInfo>{});
    DecoItems* items = Container({{.channel = 1, .isDefault = true}, {.isDefault = true, .free = true}});
    items->gameObject()->SetActive(true);
    items->LoadData();
    EXPECT_TRUE(items->decoList.empty());
    player.Step();
    // Two category bases and one anchor make 3. A free default would be a fourth child, because
    // free items are put directly under the container.
    EXPECT_EQ(items->gameObject()->transform()->childCount(), 3) << "the bases and the anchor only";
}

TEST_F(DecoItemsTest, PlacingTheSameAnchoredItemTwiceLeavesOneCopy) {
    DecoItems* items = Container({{.channel = 1}});
    items->gameObject()->SetActive(true);
    ASSERT_TRUE(items->CreateItem(0, 3));
    ASSERT_TRUE(items->CreateItem(0, 3));
    // The displaced first copy needs a frame to leave the anchor before the children are counted.
    player.Step();
    GameObject* anchor = items->decoItemList2[0].itemList[0].pos.get();
    ASSERT_EQ(anchor->childCount(), 1);
    EXPECT_TRUE(anchor->GetChild(0)->activeSelf());
    ASSERT_EQ(items->decoList.size(), 1u);
    // The entry and the anchor must refer to the same surviving object, or later removals would
    // act on the wrong one.
    EXPECT_EQ(items->decoList[0].deco[0].item.get(), anchor->GetChild(0));
}

TEST_F(DecoItemsTest, InvalidNumbersPlaceNothingAndGiveNoChannel) {
    DecoItems* items = Container({{.channel = 5, .items = 2}});
    items->gameObject()->SetActive(true);
    // One category with two items exists, so category 0 and items 0 and 1 are valid; each pair is
    // just outside one end of a range.
    for (auto [category, item] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 2}}) {
        // Starts at a value no category here has, to show that a failed call writes 0 and does not
        // leave the argument untouched.
        int channel = 99;
        EXPECT_EQ(items->CreateItem(category, item, channel), nullptr) << category << "/" << item;
        EXPECT_EQ(channel, 0);
    }
    int channel = 0;
    EXPECT_TRUE(items->CreateItem(0, 1, channel));
    EXPECT_EQ(channel, 5);
}

// A (channel 3), B (1) and C (2), each with its own anchor.
struct ChannelCase {
    const char* name;
    std::vector<int> place;   // categories placed in turn (item 1 of each)
    std::vector<int> placed;  // what is placed afterwards, back to front
    // 1 is an item the test placed itself, 0 is a default filled in by the container.
    std::vector<int> items;   // their item numbers
};
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class DecoItemsChannelTest : public DecoItemsTest, public testing::WithParamInterface<ChannelCase> {};

TEST_P(DecoItemsChannelTest, APartialItemRefillsTheRestAndAWideOneTakesAll) {
    DecoItems* items = Container({{.channel = 3}, {.channel = 1}, {.channel = 2}});
    items->gameObject()->SetActive(true);
    // Channels are bit sets. Placing B (1) over A (3) removes A and leaves bit 2 uncovered, so C's
    // item 0 is added after B: categories {1, 2}, items {1, 0}. Placing A once more covers the
    // bits of both, removes them and leaves nothing to fill.
    for (int category : GetParam().place) ASSERT_TRUE(items->CreateItem(category, 1));
    player.Step();
    EXPECT_EQ(Placed(items), GetParam().placed);
    std::vector<int> numbers;
    for (const auto& entry : items->decoList) numbers.push_back(entry.info.itemIndex);
    EXPECT_EQ(numbers, GetParam().items);
    int attached = 0;
    // Each category has one slot and so one anchor. A displaced item still hanging there would
    // make the sum larger than the number of entries.
    for (int c = 0; c < 3; ++c)
        attached += items->decoItemList2[static_cast<std::size_t>(c)].itemList[0].pos->childCount();
    EXPECT_EQ(attached, static_cast<int>(GetParam().placed.size())) << "removed items leave their anchors";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoItemsChannelTest,
                         testing::Values(ChannelCase{"B over A places C's default", {0, 1}, {1, 2}, {1, 0}},
                                         ChannelCase{"A over B and C refills nothing", {0, 1, 0}, {0}, {1}},
                                         ChannelCase{"C over A places B's default", {0, 2}, {2, 1}, {1, 0}}));

TEST_F(DecoItemsTest, AFreeItemLandsWithin30UnitsOfItsTemplateInFront) {
    DecoItems* items = Container({{.free = true, .items = 2}});
    items->gameObject()->SetActive(true);
    // Taken from the hidden template of item 1, the one placed in the loop, since the offset is
    // measured from there.
    const Vector2 templateAt = ScreenOf(items->decoItemList2[0].itemList[0].decoList[1].get());
    ASSERT_NEAR(templateAt.x, kFreeAt.x, 1e-3f) << "the template's place is off the container's centre";
    GameObject* previous = nullptr;
    float largest = 0;
    // The offset varies from call to call, so one placement would prove neither the limit nor the
    // spread.
    for (int i = 0; i < 40; ++i) {
        GameObject* placed = items->CreateItem(0, 1);
        ASSERT_TRUE(placed);
        const Vector2 at = ScreenOf(placed);  // one UI unit is one pixel on the test screen
        EXPECT_LE(std::abs(at.x - templateAt.x), 30.01f);
        EXPECT_LE(std::abs(at.y - templateAt.y), 30.01f);
        largest = std::max({largest, std::abs(at.x - templateAt.x), std::abs(at.y - templateAt.y)});
        EXPECT_EQ(placed->parent(), items->gameObject()) << "beside the template's holder";
        // Later siblings are drawn over earlier ones, so the last child is the one in front.
        EXPECT_EQ(placed->transform()->GetSiblingIndex(), items->gameObject()->childCount() - 1)
            << "in front";
        if (previous) {
            EXPECT_LT(previous->transform()->GetSiblingIndex(), placed->transform()->GetSiblingIndex());
        }
        EXPECT_TRUE(placed->GetComponent<TouchToMove>() && placed->GetComponent<TouchToMove>()->moveEnable);
        previous = placed;
    }
    // With offsets spread evenly over plus or minus 30, each of the 80 coordinates has a one in
    // two chance to exceed 15, so a false failure is practically impossible.
    EXPECT_GT(largest, 15.f) << "spread over the square, not all on the template";
}

TEST_F(DecoItemsTest, TouchingAnOlderFreeItemBringsItToTheFrontAndTheEndOfTheSaveOrder) {
    DecoItems* items = Container({{.free = true, .items = 2}, {.channel = 1}});
    items->gameObject()->SetActive(true);
    GameObject* older = items->CreateItem(0, 0);
    GameObject* newer = items->CreateItem(0, 1);
    items->CreateItem(1, 0);
    player.Step();
    ASSERT_LT(older->transform()->GetSiblingIndex(), newer->transform()->GetSiblingIndex());
    // The newer one covers most of the older; touch the older where only it is.
    static_cast<RectTransform*>(newer->transform())->anchoredPosition += Vector2{80, 0};
    player.Tap(ScreenOf(older) - Vector2{40, 0});
    EXPECT_GT(older->transform()->GetSiblingIndex(), newer->transform()->GetSiblingIndex());
    EXPECT_EQ(items->decoList.back().deco[0].item.get(), older);
    // Before the tap the order was older (0), newer (0), anchored (1). The older one moves to the
    // end, which leaves newer, anchored, older.
    EXPECT_EQ(Placed(items), (std::vector<int>{0, 1, 0}));
}

TEST_F(DecoItemsTest, SaveWritesPositionAndRotationButARestoredItemKeepsItsTemplatesRotation) {
    Data();
    DecoItems* items = Container({{.free = true}});
    items->gameObject()->SetActive(true);
    GameObject* placed = items->CreateItem(0, 2);
    // Placed away from the template with a turn of its own, so that the restored values can be
    // told from the template's.
    placed->transform()->SetLocalPosition({120, -40, 0});
    placed->transform()->SetLocalEulerAngles({0, 0, 30});
    items->SaveData();
    const UserDecoInfo* saved = UserDataManager::instance()->GetDecoInfo("Test");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->itemList.size(), 1u);
    EXPECT_NEAR(saved->itemList[0].rot.z, 30, 1e-3);
    EXPECT_EQ(saved->itemList[0].itemIndex, 2);

    // The name is the key of the stored layout, so a second container called "Test" reads what the
    // first one saved.
    DecoItems* again = Container({{.free = true}}, "Test");
    again->gameObject()->SetActive(true);
    again->LoadData();
    ASSERT_EQ(again->decoList.size(), 1u);
    engine::Transform* restored = again->decoList[0].deco[0].item->transform();
    // A restored free item gets exactly its saved position, without the offset of up to 30 units a
    // new one receives.
    EXPECT_TRUE(input_test::Near(restored->localPosition(), {120, -40, 0}));
    // The template's own angle is 0. The saved 30 stays in the data but has no effect on the
    // object.
    EXPECT_NEAR(restored->localEulerAngles().z, 0, 1e-3) << "the saved rot is not applied";
}

TEST_F(DecoItemsTest, AStoredItemThatNoLongerExistsIsSkippedWithOneLineAndTheRestIsPlaced) {
    UserDataManager* data = Data();
    std::vector<UserDecoItemInfo> stored(3);
    // Entry 0 is valid. Entry 1 names category 7 where only 0 and 1 exist, and entry 2 an item 9
    // that category 1 does not have.
    for (auto [i, category, item] : {std::tuple{0, 0, 1}, {1, 7, 0}, {2, 1, 9}}) {
        stored[static_cast<std::size_t>(i)].category = category;
        stored[static_cast<std::size_t>(i)].itemIndex = item;
    }
    data->AddDecoInfo("Test", stored);
    DecoItems* items = Container({{.channel = 1}, {.channel = 2}});
    items->gameObject()->SetActive(true);
    items->LoadData();
    EXPECT_EQ(Placed(items), (std::vector<int>{0}));
    // The numbers in the message are the stored ones, item first and then category, and each bad
    // entry is reported once.
    EXPECT_EQ(capture.Count("DecoItems Test: no item 0 of category 7, skipped"), 1);
    EXPECT_EQ(capture.Count("DecoItems Test: no item 9 of category 1, skipped"), 1);
}

TEST_F(DecoItemsTest, IconsComeFromTheIconFolderAndAnEmptyFolderStartsThePathWithASlash) {
    DecoItems* items = Container({{.items = 3}});
    items->gameObject()->SetActive(true);
    ASSERT_EQ(items->decoItemList2[0].image.size(), 3u);
    ASSERT_TRUE(items->decoItemList2[0].image[2]);
    EXPECT_EQ(items->decoItemList2[0].image[2]->path, "resources/Test/dot.svg");
    // The folder and the name are joined without the leading "resources/" and the extension, which
    // appear only in the path of the loaded image above.
    EXPECT_EQ(DecoItems::IconPath("dot"), "Test/dot");
    GameConfig::instance()->DecoIconPath = "";
    EXPECT_EQ(DecoItems::IconPath("dot"), "/dot");
}

TEST_F(DecoItemsTest, PreparingHidesEveryTemplateAndGivesFreeOnesATouchToMove) {
    DecoItems* items = Container({{.channel = 1, .items = 2}, {.free = true, .items = 2, .slots = 1}});
    items->gameObject()->SetActive(true);
    for (const DecoItemInfo& info : items->decoItemList2)
        for (const DecoitemInfoSlot& slot : info.itemList)
            for (const auto& item : slot.decoList) {
                EXPECT_FALSE(item->activeSelf());
                // A slot without an anchor marks a free item. Only these may be dragged, so an
                // anchored template must not carry the component.
                EXPECT_EQ(item->GetComponent<TouchToMove>() != nullptr, !slot.pos);
            }
}

TEST_F(DecoItemsTest, EveryPartOfAManySlotItemIsPlacedAndRemovedTogether) {
    DecoItems* items = Container({{.channel = 1, .slots = 2}, {.free = true}});
    items->gameObject()->SetActive(true);
    GameObject* main = items->CreateItem(0, 2);
    // One entry holds both parts, one for each slot, so they are saved, displaced and removed as a
    // unit.
    ASSERT_EQ(items->decoList[0].deco.size(), 2u);
    EXPECT_EQ(items->decoList[0].deco[1].targetPos, items->decoItemList2[0].itemList[1].pos);
    items->RemoveDecoItem(items->CreateItem(1, 0));  // a free item goes without a default in its stead
    // The main object is enough to find the entry, and the part on the second anchor goes with it.
    // Unlike displacement in CreateItem(), this removal fills in no default, so decoList ends up
    // empty.
    items->RemoveDecoItem(main);
    player.Step();
    EXPECT_TRUE(items->decoList.empty());
    EXPECT_EQ(items->decoItemList2[0].itemList[1].pos->childCount(), 0);
}

}  // namespace
}  // namespace game::deco_test
