// The bedroom played from the lobby by touch alone, headless: the idle hint, three items picked (a
// wallpaper, a bunk bed that takes the bed's and the shelf's places, a sticker), the sticker lifted and
// dragged, another thrown in the trash, a gold item bought and the next buttons (the room's, then the
// puppy's hats') with the celebration; the lobby's house and the room's entry show the room as it was left,
// and after a restart the room, the previews and the gold are the same.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/FreshLaunch.h"
#include "e2e/PlayedScene.h"
#include "engine/core/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/deco/DecoItems.h"
#include "game/deco/UIDecoItem.h"
#include "game/input/PressLift.h"
#include "game/stage/TutorialHint.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kRoom = "Canvas/Step Base/Bedroom/";
constexpr const char* kHousePreview = "Canvas/Scroll/Content/Room House/Window/Preview";
constexpr const char* kEntryPreview = "Canvas/Scroll/Content/Room/Window/Preview";
// Categories in catalogue order.
constexpr int kWallpaper = 0, kBunkBed = 2, kShelf = 3, kBed = 1, kRug = 4, kStickers = 5;

using Layout = std::vector<std::pair<int, int>>;  // (category, item) back to front

Layout LayoutOf(const game::DecoItems* items) {
    Layout out;
    if (items)
        for (const auto& entry : items->decoList) out.emplace_back(entry.info.category, entry.info.itemIndex);
    return out;
}

struct RoomSceneTest : test::FreshUser, test::PlayedScene {
    RoomSceneTest() : PlayedScene("intro") { game::DecoItems::random().seed(11); }

    Vector2 At(const GameObject* go) const {
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }
    // From the intro's video to the lobby, the daily popup closed on a first launch.
    void ToTheLobby(bool firstLaunch) {
        ASSERT_NO_FATAL_FAILURE(ToTheIntroScreen());
        player.Tap(ScreenOf("GameManager/Intro/Start"));
        ASSERT_TRUE(test::Reached(player, "lobby"));
        Look("");
        if (firstLaunch) {
            player.RunSeconds(0.6f);
            player.Tap(ScreenOf("Canvas/Popups/Daily/OK"));
            player.RunSeconds(2);
        }
        // The farm, where the house and the room's entry are.
        for (int i = 0; i < 2; ++i) {
            player.Tap(ScreenOf("Canvas/Right"));
            player.RunSeconds(1.2f);
        }
    }
    void ToTheRoom() {
        ASSERT_TRUE(OnScreen("Canvas/Scroll/Content/Room"));
        player.Tap(ScreenOf("Canvas/Scroll/Content/Room"));
        ASSERT_TRUE(test::Reached(player, "room"));
        Look(kRoom);
        player.RunSeconds(4);  // the step starts and the lists glide up
    }
    GameObject* CategoryButton(int category) const {
        return Object("Decorate/Panel/Categories/Content")->GetChild(category);
    }
    // The item buttons shown (the ones of a category left behind go at the end of the frame).
    std::vector<GameObject*> ItemButtons() const {
        std::vector<GameObject*> out;
        GameObject* holder = Object("Decorate/Panel/Items/Content");
        for (int i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->activeSelf()) out.push_back(holder->GetChild(i));
        return out;
    }
    void Pick(int category, int item) {
        player.Tap(At(CategoryButton(category)));
        player.Step();
        ASSERT_LT(item, static_cast<int>(ItemButtons().size()));
        player.Tap(At(ItemButtons()[static_cast<std::size_t>(item)]));
        player.Step();
    }
    game::DecoItems* Room() const { return Find<game::DecoItems>("Room"); }
    // The placed sticker that was placed last.
    GameObject* LastPlaced() const { return Room()->decoList.back().deco[0].item.get(); }
};

TEST_F(RoomSceneTest, DecoratedRoomShowsInTheLobbyAndAfterARestartWithTheGoldLeft) {
    ASSERT_NO_FATAL_FAILURE(ToTheLobby(true));
    auto* data = game::UserDataManager::instance();
    ASSERT_EQ(data->GetGold(), 10) << "the first day's reward";
    const Layout defaults = {{kWallpaper, 0}, {kBed, 0}, {kShelf, 0}, {kRug, 0}};
    EXPECT_EQ(LayoutOf(Find<game::DecoItems>(kHousePreview)), defaults) << "nothing saved yet";
    ASSERT_NO_FATAL_FAILURE(ToTheRoom());
    ASSERT_TRUE(Showing("Decorate/Panel"));
    EXPECT_EQ(LayoutOf(Room()), defaults);

    // Left alone, the hand comes back and taps the first item of the catalogue.
    auto* hint = Find<game::TutorialHint>("Decorate/Hint");
    ASSERT_TRUE(hint);
    player.RunSeconds(6);
    ASSERT_TRUE(hint->playing);
    Vector2 tapped;
    while (hint->playing) {
        tapped = At(Object("Decorate/Hint/Hand"));
        player.Step();
    }
    EXPECT_NEAR(tapped.x, At(ItemButtons()[0]).x, 40);
    EXPECT_NEAR(tapped.y, At(ItemButtons()[0]).y, 40);

    ASSERT_NO_FATAL_FAILURE(Pick(kWallpaper, 2));
    ASSERT_NO_FATAL_FAILURE(Pick(kBunkBed, 1));
    EXPECT_EQ(LayoutOf(Room()), (Layout{{kRug, 0}, {kWallpaper, 2}, {kBunkBed, 1}}))
        << "bed and shelf gave way";
    EXPECT_EQ(Object("Room/Bed Pos")->childCount() + Object("Room/Shelf Pos")->childCount(), 0);

    // A teddy, dragged onto the rug.
    ASSERT_NO_FATAL_FAILURE(Pick(kStickers, 0));
    GameObject* teddy = LastPlaced();
    // Pressed, it lifts at once, before any drag, and settles when let go where it is.
    const Vector2 teddyFrom = At(teddy);
    player.Press(teddyFrom);
    player.Step(8);
    auto* lift = teddy->GetComponent<game::PressLift>();
    ASSERT_TRUE(lift);
    EXPECT_EQ(lift->lift(), 1);
    player.Release();
    player.Step(8);
    EXPECT_EQ(lift->lift(), 0);
    EXPECT_NEAR(At(teddy).x, teddyFrom.x, 0.5f);
    const Vector2 rug = ScreenOf("Room/Rug Pos");
    player.Drag({At(teddy), rug + Vector2{-60, 40}}, 8);
    player.Step(3);
    EXPECT_NEAR(At(teddy).x, rug.x - 60, 2);
    EXPECT_NEAR(At(teddy).y, rug.y + 40, 2);
    const Vector3 teddyAt = teddy->transform()->localPosition();

    // A ball, thrown in the trash.
    ASSERT_NO_FATAL_FAILURE(Pick(kStickers, 1));
    engine::Ref<GameObject> ball(LastPlaced());
    player.Drag({At(ball.get()), ScreenOf("Decorate/Trash")}, 10);
    player.Step(3);
    EXPECT_FALSE(ball) << "swallowed";
    EXPECT_EQ(LayoutOf(Room()).size(), 4u);

    // The rocket costs 5 gold: locked until bought (its price covers the whole item, so a tap anywhere on
    // it buys), then placed with a tap.
    auto* rocket = ItemButtons()[3]->GetComponent<game::UIDecoItem>();
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(rocket->useEnable);
    ASSERT_TRUE(rocket->buyGold->activeInHierarchy());
    player.Tap(At(ItemButtons()[3]));
    EXPECT_EQ(LayoutOf(Room()).size(), 4u) << "bought, not yet placed";
    EXPECT_EQ(data->GetGold(), 5);
    EXPECT_FALSE(rocket->buyGold->activeInHierarchy());
    player.Tap(At(ItemButtons()[3]));
    const Layout decorated = {{kRug, 0}, {kWallpaper, 2}, {kBunkBed, 1}, {kStickers, 0}, {kStickers, 3}};
    EXPECT_EQ(LayoutOf(Room()), decorated);

    player.Tap(ScreenOf("Decorate/Panel/Next"));
    player.RunSeconds(3);  // then the puppy's hats, left as they are
    ASSERT_TRUE(Showing("Dress Pomi/Panel"));
    player.Tap(ScreenOf("Dress Pomi/Panel/Next"));
    player.RunSeconds(2);
    EXPECT_TRUE(scene->Find("Canvas/Celebration")->activeInHierarchy())
        << "a celebration when the room is done";
    ASSERT_TRUE(test::Reached(player, "lobby", 10)) << "then the next button goes home";
    Look("");
    for (const char* preview : {kHousePreview, kEntryPreview}) {
        SCOPED_TRACE(preview);
        auto* items = Find<game::DecoItems>(preview);
        EXPECT_EQ(LayoutOf(items), decorated);
        ASSERT_EQ(items->decoList.size(), decorated.size());
        const Vector3 at = items->decoList[3].deco[0].item->transform()->localPosition();
        EXPECT_NEAR(at.x, teddyAt.x, 1e-3f);
        EXPECT_NEAR(at.y, teddyAt.y, 1e-3f);
    }

    Relaunch("intro");
    ASSERT_NO_FATAL_FAILURE(ToTheLobby(false));
    data = game::UserDataManager::instance();
    EXPECT_EQ(data->GetGold(), 5) << "what was left";
    EXPECT_EQ(LayoutOf(Find<game::DecoItems>(kHousePreview)), decorated);
    EXPECT_EQ(LayoutOf(Find<game::DecoItems>(kEntryPreview)), decorated);
    ASSERT_NO_FATAL_FAILURE(ToTheRoom());
    EXPECT_EQ(LayoutOf(Room()), decorated);
    player.Tap(At(CategoryButton(kStickers)));
    player.Step();
    EXPECT_TRUE(ItemButtons()[3]->GetComponent<game::UIDecoItem>()->useEnable) << "bought for good";
}

}  // namespace
