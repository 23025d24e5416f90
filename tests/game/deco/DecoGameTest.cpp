/*
 * Runs the whole decoration step through the fixture's scene: the tests press category, item, buy
 * and next buttons and check what is placed, what the panel shows and what UserDataManager has
 * stored. Where a test needs them, Data() and Price() come before Make(), which builds the
 * categories, and Start() or the single step calls come last. A frame is stepped after a category
 * is chosen, before the new item buttons are looked up. The parameterized suites take each way to
 * stop a glide, answer an ad request or leave the scene as a function or a set of numbers.
 */
#include "game/deco/DecoGame.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Lifecycle.h"
#include "game/deco/TouchToMove.h"
#include "tests/game/deco/DecoGameFixture.h"

namespace game::deco_test {
namespace {

// Adds nothing to the fixture but the suite's name and a type for the case functions below. Those
// functions are not members, so the fixture's list, items and Buttons() have to stay public.
class DecoGameTest : public DecoGameFixture {};

// The item counts differ (8, 6, 9), so the number of buttons tells which category is shown.
// Channels 1 and 2 share no bit, so items of the first two categories can be placed together; the
// third is free and holds no channel.
const std::vector<Category> kRoom = {{.sortOrder = 0, .channel = 1, .isDefault = true, .items = 8},
                                     {.sortOrder = 1, .channel = 2, .items = 6},
                                     {.sortOrder = 2, .free = true, .items = 9}};

TEST_F(DecoGameTest, ThePanelIsHiddenUntilTheStepStartsAndShowsEveryCategoryAndTheFirstOnesItems) {
    Make(kRoom);
    items->gameObject()->SetActive(true);
    stepObject->SetActive(true);
    // Stops between InitStep and StartStep, because the state to check exists only there: the
    // defaults are already placed while the panel is still hidden.
    step->InitStep();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(Placed(items), (std::vector<int>{0})) << "the defaults, when the step is prepared";
    step->ReadyStep();
    step->StartStep();
    player.Step();
    EXPECT_TRUE(list->gameObject()->activeSelf());
    EXPECT_EQ(list->contentsCategory->childCount(), 3);
    EXPECT_EQ(Buttons().size(), 8u);
    EXPECT_EQ(list->selectCategory, 0);
    list->contentsCategory->GetChild(2)->GetComponent<UIDecoCategory>()->OnSelect();
    player.Step();
    EXPECT_EQ(list->selectCategory, 2);
    // Exactly 9 means that the first category's 8 buttons are gone; had they stayed there would be
    // 17. The ASSERT also guards the access to button 4 below.
    ASSERT_EQ(Buttons().size(), 9u);
    EXPECT_EQ(Buttons()[4]->index, 4);
    EXPECT_EQ(Buttons()[4]->category, 2);
}

TEST_F(DecoGameTest, ASingleCategoryShowsNoCategoryButtonsOnlyItsItems) {
    Make({{.channel = 1, .items = 5}});
    Start();
    // With one category there is nothing to choose between, so the category list stays empty while
    // its five items are shown.
    EXPECT_EQ(list->contentsCategory->childCount(), 0);
    EXPECT_EQ(Buttons().size(), 5u);
}

// What stops a glide: which list's glide stops, the other glides on.
struct GlideCase {
    const char* name;
    // Also tells which list must go on: the test takes the other one as `going`.
    bool stopsCategories;
    // The cases are built before any test object exists, so the running test is handed in as an
    // argument; a plain function pointer takes lambdas without captures.
    void (*act)(DecoGameTest&);
};
// googletest finds this by argument-dependent lookup, so it must stay in the type's own namespace;
// failures then print the name instead of raw bytes.
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class DecoGameGlide : public DecoGameTest, public testing::WithParamInterface<GlideCase> {};

TEST_P(DecoGameGlide, ListsGlideUpAfterShowingUntilTouchedChosenOrChanged) {
    Make({{.channel = 1, .items = 8},
          {.channel = 2, .items = 8},
          {.channel = 4},
          {.channel = 8},
          {.channel = 16}});
    Start();
    EXPECT_FALSE(list->scrollDecos->gameObject()->activeSelf()) << "hidden for the first 0.1 s";
    // 0.4 s is past the 0.1 s in which the list is hidden and far short of the roughly 3 s the
    // glide takes, so both lists are caught on their way.
    player.RunSeconds(0.4f);
    ASSERT_TRUE(list->scrollDecos->gameObject()->activeSelf());
    // 1 is the top of a list, so a glide upwards makes this value rise.
    const float categoriesAt = list->scrollCategory->verticalNormalizedPosition();
    const float itemsAt = list->scrollDecos->verticalNormalizedPosition();
    EXPECT_GT(categoriesAt, 0.2f);
    // A list that had already arrived would stand still anyway, and a stop could not be told from
    // the end of the glide.
    EXPECT_LT(categoriesAt, 0.99f);
    EXPECT_GT(itemsAt, 0.2f);
    GetParam().act(*this);
    // The action gets one frame to take effect before the positions are sampled, so movement
    // within that frame does not count against the stopped list.
    player.Step();
    engine::ScrollRect* stopped =
        GetParam().stopsCategories ? list->scrollCategory.get() : list->scrollDecos.get();
    engine::ScrollRect* going =
        GetParam().stopsCategories ? list->scrollDecos.get() : list->scrollCategory.get();
    const float stoppedAt = stopped->verticalNormalizedPosition();
    const float goingAt = going->verticalNormalizedPosition();
    player.RunSeconds(0.3f);
    EXPECT_NEAR(stopped->verticalNormalizedPosition(), stoppedAt, 1e-4f);
    // Equality is accepted here; that the other list really goes on is shown by its arrival at the
    // top 3 s later.
    EXPECT_GE(going->verticalNormalizedPosition(), goingAt);
    player.RunSeconds(3);
    EXPECT_NEAR(going->verticalNormalizedPosition(), 1, 0.01f) << "at the top after about 3 s";
}

// The test names use the index because the case names contain spaces, which googletest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecoGameGlide,
    testing::Values(GlideCase{"touching the category list", true,
                              [](DecoGameTest& t) { t.TouchList(t.list->scrollCategory.get()); }},
                    GlideCase{"touching the item list", false,
                              [](DecoGameTest& t) { t.TouchList(t.list->scrollDecos.get()); }},
                    GlideCase{"choosing an item", false, [](DecoGameTest& t) { t.Buttons()[1]->OnSelect(); }},
                    GlideCase{
                        "choosing a category", true,
                        [](DecoGameTest& t) {
                            t.list->contentsCategory->GetChild(1)->GetComponent<UIDecoCategory>()->OnSelect();
                        }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(DecoGameTest, AnItemWithoutAPriceOrWithAFreeRecordIsUsableAtOnce) {
    Data();
    // Only item 2 gets a record, of type free; items 0 and 1 have none, so the loop below covers
    // both kinds.
    Price(0, 2, PriceType::free);
    Make({{.channel = 1, .items = 3}});
    Start();
    for (UIDecoItem* button : Buttons()) {
        SCOPED_TRACE(button->index);
        EXPECT_TRUE(button->useEnable);
        EXPECT_FALSE(button->buyGold->activeSelf());
        EXPECT_FALSE(button->buyAds->activeSelf());
    }
    // Usable also means that it can be placed: the newest item stands at the end of decoList.
    Buttons()[2]->OnSelect();
    EXPECT_EQ(items->decoList.back().info.itemIndex, 2);
}

TEST_F(DecoGameTest, AGoldItemShowsItsPriceUntilBoughtAndStaysUsableOnLaterVisits) {
    UserDataManager* data = Data(100);
    Price(0, 1, PriceType::gold, 30);
    // The default puts item 0 into decoList, so back() is valid from the start and a refused or
    // unplaced item 1 shows as an unchanged 0.
    Make({{.channel = 1, .isDefault = true, .items = 3}});
    Start();
    ASSERT_EQ(Placed(items), (std::vector<int>{0}));
    UIDecoItem* button = Buttons()[1];
    EXPECT_FALSE(button->useEnable);
    EXPECT_TRUE(button->buyGold->activeSelf());
    EXPECT_EQ(button->goldPrice->text, "30");
    button->OnSelect();
    EXPECT_EQ(items->decoList.back().info.itemIndex, 0) << "locked: not placed";
    button->OnBuyItemGold();
    // 100 - 30 = 70. A second charge further down would leave 40.
    EXPECT_EQ(data->GetGold(), 70);
    EXPECT_TRUE(button->useEnable);
    EXPECT_FALSE(button->buyGold->activeSelf());
    EXPECT_EQ(items->decoList.back().info.itemIndex, 0) << "bought, not placed";
    button->OnBuyItemGold();
    EXPECT_EQ(data->GetGold(), 70) << "once";
    // A later visit reads the stored purchase.
    data->Load();
    // Shows the category anew from the reloaded data. The buttons are looked up again afterwards;
    // the pointer taken before is not used any more.
    list->SelectCategory(0, false);
    player.Step();
    EXPECT_TRUE(Buttons()[1]->useEnable);
    EXPECT_FALSE(Buttons()[1]->buyGold->activeSelf());
    Buttons()[1]->OnSelect();
    EXPECT_EQ(items->decoList.back().info.itemIndex, 1);
}

TEST_F(DecoGameTest, NotEnoughGoldDoesNothing) {
    UserDataManager* data = Data(20);
    Price(0, 1, PriceType::gold, 30);
    Make({{.channel = 1, .items = 3}});
    Start();
    // The price of 30 is above the 20 in hand, so the gold, the lock and the purchase record all
    // have to stay as they were.
    Buttons()[1]->OnBuyItemGold();
    EXPECT_EQ(data->GetGold(), 20);
    EXPECT_FALSE(Buttons()[1]->useEnable);
    EXPECT_TRUE(Buttons()[1]->buyGold->activeSelf());
    EXPECT_FALSE(data->GetDecoBuyInfo("Test", 0, 1));
}

// The gold and the purchase record are one store: a game killed after its first write keeps both or
// neither.
TEST_F(DecoGameTest, AGoldPurchaseIsStoredInOneWrite) {
    UserDataManager* data = Data(100);
    Price(0, 1, PriceType::gold, 30);
    Make({{.channel = 1, .items = 3}});
    Start();
    // Watching begins after the set-up, so the count covers the purchase alone.
    WatchWrites(1);
    Buttons()[1]->OnBuyItemGold();
    EXPECT_EQ(Writes(), 1);
    data->Load();  // what the next launch finds
    // Both halves are read back after that single write: 100 - 30 = 70 gold and the record of item
    // 1. If they were stored separately, one could be present without the other.
    EXPECT_EQ(data->GetGold(), 70);
    EXPECT_TRUE(data->GetDecoBuyInfo("Test", 0, 1));
}

// The test's ad provider: it keeps the callbacks and answers when told.
struct Cartoon {
    // Counts the requests that reach the provider, not the presses of the button.
    int asked = 0;
    // `ready` tells whether a video can be shown, `result` whether it was watched to its end; for
    // both, 1 is yes and 0 is no.
    Callback1<int> ready, result;
    void Register() {
        // The stored lambda holds a pointer to this object, so a Cartoon must stay in place for as
        // long as requests can reach it.
        AdManager::instance()->showRewardAdsTypePrioty.push_back([this](Callback1<int> r, Callback1<int> s) {
            ++asked;
            ready = std::move(r);
            result = std::move(s);
        });
    }
};

struct VideoCase {
    const char* name;
    int ready;
    int result;  // -1: none arrives
    // Covers the unlocked button, the hidden ad mark and the stored record together; the three
    // have to agree.
    bool bought;
    // The notice belongs to a video that is not ready. Closing one early leaves the item locked
    // without it.
    bool notice;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class DecoGameVideo : public DecoGameTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(DecoGameVideo, ACartoonWatchedToItsEndBuysTheItem) {
    UserDataManager* data = Data();
    Price(0, 2, PriceType::showAds);
    Make({{.channel = 1, .items = 3}});
    Start();
    Cartoon cartoon;
    cartoon.Register();
    UIDecoItem* button = Buttons()[2];
    EXPECT_TRUE(button->buyAds->activeSelf());
    button->OnBuyItemShowAds();
    button->OnBuyItemShowAds();
    EXPECT_EQ(cartoon.asked, 1) << "one request until the first answer";
    EXPECT_TRUE(button->request);
    cartoon.ready(GetParam().ready);
    // The flag covers only the wait for the first answer; it is cleared before any result has
    // come.
    EXPECT_FALSE(button->request);
    EXPECT_EQ(overlay->noticeAdsNotReady->activeSelf(), GetParam().notice);
    // A provider that is not ready shows no video, so that case sends no result at all.
    if (GetParam().result >= 0) cartoon.result(GetParam().result);
    EXPECT_EQ(button->useEnable, GetParam().bought);
    EXPECT_EQ(button->buyAds->activeSelf(), !GetParam().bought);
    EXPECT_EQ(data->GetDecoBuyInfo("Test", 0, 2) != nullptr, GetParam().bought);
    if (!GetParam().bought) {
        // A second request getting through proves that a failed attempt leaves nothing behind that
        // blocks the button.
        button->OnBuyItemShowAds();
        EXPECT_EQ(cartoon.asked, 2) << "the button works again";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoGameVideo,
                         testing::Values(VideoCase{"watched", 1, 1, true, false},
                                         VideoCase{"not ready", 0, -1, false, true},
                                         VideoCase{"closed early", 1, 0, false, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(DecoGameTest, WithNoAdProviderTheItemStaysLockedWithoutANotice) {
    Data();
    Price(0, 2, PriceType::showAds);
    Make({{.channel = 1, .items = 3}});
    Start();
    Buttons()[2]->OnBuyItemShowAds();
    // With no provider nobody would answer, so a flag left set would keep the button blocked.
    EXPECT_FALSE(Buttons()[2]->request);
    EXPECT_FALSE(Buttons()[2]->useEnable);
    EXPECT_FALSE(overlay->noticeAdsNotReady->activeSelf());
}

TEST_F(DecoGameTest, TheNextButtonTwiceSavesAndFinishesOnce) {
    UserDataManager* data = Data();
    Make(kRoom);
    Start();
    Buttons()[3]->OnSelect();
    WatchWrites();
    list->OnNext();
    // The second press arrives when the step has already finished and must neither save nor finish
    // again.
    list->OnNext();
    EXPECT_EQ(Writes(), 1);
    EXPECT_TRUE(finished->activeSelf()) << "the step finished";
    EXPECT_FALSE(list->gameObject()->activeSelf());
    const UserDecoInfo* saved = data->GetDecoInfo("Test");
    ASSERT_TRUE(saved);
    // One entry, not two: item 3 has the same channel as the default item 0 and took its place.
    ASSERT_EQ(saved->itemList.size(), 1u);
    EXPECT_EQ(saved->itemList[0].itemIndex, 3);
    // Leaving the scene normally saves the layout, as the leave cases below show, so the step has
    // to remember that the next button has already done it.
    stepObject->SetActive(false);
    engine::Object::Destroy(stepObject);
    player.Step();
    EXPECT_EQ(Writes(), 1) << "leaving after the next button saves nothing more";
}

TEST_F(DecoGameTest, AfterTheNextButtonTheItemsStayWhereTheyWereSaved) {
    Data();
    Make(kRoom);
    Start();
    // Category 2 is the free one, so this item could be dragged until the next button is pressed.
    GameObject* sticker = items->CreateItem(2, 4);
    player.Step();
    const Vector3 at = sticker->transform()->position();
    list->OnNext();
    // The drag of 200 pixels to the left would make the scene differ from the layout just stored
    // if it still had an effect.
    Carry(ScreenOf(sticker), ScreenOf(sticker) + Vector2{-200, 0});
    Lift();
    EXPECT_TRUE(input_test::Near(sticker->transform()->position(), at));
}

TEST_F(DecoGameTest, PlacingAnItemPlaysTheEffectButRestoringDoesNot) {
    Make(kRoom);
    Start();
    ASSERT_TRUE(game->decoEffectCreate);
    EXPECT_FALSE(game->decoEffectCreate->activeSelf()) << "the defaults were placed without it";
    EXPECT_FALSE(game->decoEffect->activeSelf());
    Buttons()[5]->OnSelect();
    EXPECT_TRUE(game->decoEffectCreate->activeSelf());
    // Lets the first effect run out, so that the one seen after the next choice has been started
    // again and is not the old one still showing.
    player.RunSeconds(0.6f);
    EXPECT_FALSE(game->decoEffectCreate->activeSelf());
    Buttons()[4]->OnSelect();
    EXPECT_TRUE(game->decoEffectCreate->activeSelf()) << "again";
}

// Leaving the decoration without the next button keeps the visit's work: once, whichever way.
struct LeaveCase {
    const char* name;
    // May destroy the scene; it then has to clear stepObject, which the test looks at afterwards.
    void (*leave)(DecoGameTest&);
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class DecoGameLeave : public DecoGameTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(DecoGameLeave, LeavingTheSceneAnyWaySavesTheLayoutOnce) {
    UserDataManager* data = Data();
    Make(kRoom);
    Start();
    list->SelectCategory(1, false);
    // The buttons of category 1 are needed below, and they are looked up only after a frame.
    player.Step();
    Buttons()[2]->OnSelect();
    WatchWrites();
    GetParam().leave(*this);
    EXPECT_EQ(Writes(), 1);
    const UserDecoInfo* saved = data->GetDecoInfo("Test");
    ASSERT_TRUE(saved);
    // The default of category 0 (channel 1) and item 2 of category 1 (channel 2) share no bit, so
    // both are kept, in the order they were placed.
    ASSERT_EQ(saved->itemList.size(), 2u);
    EXPECT_EQ(saved->itemList[1].category, 1);
    EXPECT_EQ(saved->itemList[1].itemIndex, 2);
    // Quitting and pausing leave the scene alive. Taking it down now must not store the layout a
    // second time.
    if (stepObject && stepObject->scene())
        engine::Object::Destroy(stepObject->transform()->root()->gameObject());
    player.Step();
    EXPECT_EQ(Writes(), 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoGameLeave,
                         testing::Values(LeaveCase{"the scene goes (home, back key)",
                                                   [](DecoGameTest& t) {
                                                       // The frame is stepped inside the case because the
                                                       // writes are counted as soon as it returns.
                                                       engine::Object::Destroy(t.stepObject);
                                                       t.stepObject = nullptr;
                                                       t.Step();
                                                   }},
                                         LeaveCase{"the game quits or its window is closed",
                                                   [](DecoGameTest&) {
                                                       // No frame runs between this call and the count, so
                                                       // the save has to happen within the broadcast.
                                                       engine::Lifecycle::BroadcastApplicationQuit();
                                                   }},
                                         LeaveCase{"the app is paused", [](DecoGameTest& t) { t.Pause(); }}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(DecoGameTest, NothingIsSavedWhenTheStepNeverStarted) {
    UserDataManager* data = Data();
    Make(kRoom);
    items->gameObject()->SetActive(true);
    stepObject->SetActive(true);
    // The defaults are placed by now, but the visit has not begun. Storing them would turn them
    // into a saved layout, which later takes precedence over the defaults.
    step->InitStep();
    engine::Object::Destroy(stepObject);
    player.Step();
    EXPECT_FALSE(data->GetDecoInfo("Test"));
}

}  // namespace
}  // namespace game::deco_test
