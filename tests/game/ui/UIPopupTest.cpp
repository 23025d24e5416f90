// The lobby's popups: the stack with its depth and sibling order and the shared background, and the daily
// reward popup ticking the days taken and giving today's gold exactly once, however soon it is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/data/TableManager.h"
#include "game/ui/UILoginRewardInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupDailyReward.h"
#include "game/ui/UIPopupManager.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {
using engine::GameObject;

// Builds a lobby canvas with a popup manager, a daily popup of seven entries and a plain second
// popup. The purse and overlay come from the base fixture, so gold can be followed from the table
// to the counter.
class UIPopupTest : public UIFixture {
  protected:
    UIPopupTest() {
        std::filesystem::create_directories(m_dir / "data" / "Table");
        // The gold expected in the tests comes from these rows: 10 for day 1, 30 for day 3 and 150
        // for day 7. They must be on disk before the table is loaded.
        std::ofstream(m_dir / "data" / "Table" / "Table_LoginReward.csv")
            << "Day,RewardGold\n1,10\n2,20\n3,30\n4,50\n5,70\n6,100\n7,150\n";
        TableManager::instance().LoadGameTable(nullptr);
        Purse();
        MakeOverlay();
        GameObject* root = GameObject::Create("Canvas");
        auto* ui = root->AddComponent<UIManager>();
        GameObject* go = GameObject::Create("Popups", root);
        // Kept inactive while the tree is built, so the manager wakes only once its background and
        // daily popup are set.
        go->SetActive(false);
        // The children start as Screen 0, PopupBG 1, Daily 2, Other 3. The sibling numbers in the
        // stacking test count from this order.
        GameObject::Create("Screen", go);
        background = GameObject::Create("PopupBG", go);
        daily = GameObject::Create("Daily", go)->AddComponent<UIPopupDailyReward>();
        for (int day = 1; day <= 7; ++day) {
            GameObject* entry = GameObject::Create("Day" + std::to_string(day), daily->gameObject());
            auto* anim = entry->AddComponent<engine::Animation>();
            anim->clip = Clip("Tick", 1);
            // With no clip starting by itself, a playing one shows that the popup chose that
            // entry.
            anim->playAutomatically = false;
            auto* info = entry->AddComponent<UILoginRewardInfo>();
            info->amount = GameObject::Create("Amount", entry)->AddComponent<engine::Text>();
            info->check = GameObject::Create("Check", entry);
            // Entries are added in day order, so day n is at index n - 1.
            daily->rewardInfoList.emplace_back(info);
        }
        other = GameObject::Create("Other", go)->AddComponent<UIPopup>();
        popups = go->AddComponent<UIPopupManager>();
        popups->PopupBG = background;
        popups->popDailyReward = daily;
        ui->popupManger = popups;
        go->SetActive(true);
    }
    // The table manager outlives the fixture, so its rows are removed before the next test.
    ~UIPopupTest() override { TableManager::instance().dayLoginRewardInfo.clear(); }

    // The daily popup opens on login day `day` with the overlay hidden, as the lobby opens it.
    void OpenDaily(int day) {
        // The day is stored first because the popup works out its ticks and today's entry as it
        // opens.
        UserDataManager::instance()->userEtcInfo.loginDay = day;
        // Hiding the overlay lets a test see that closing the popup brings it back.
        overlay->gameObject()->SetActive(false);
        popups->Open_PopupDailyReward();
    }
    // One flag per entry in day order, so a whole row can be compared at once.
    std::vector<bool> Ticks() const {
        std::vector<bool> out;
        for (auto& info : daily->rewardInfoList) out.push_back(info->check->activeSelf());
        return out;
    }
    std::vector<bool> Animated() const {
        std::vector<bool> out;
        for (auto& info : daily->rewardInfoList)
            out.push_back(info->GetComponent<engine::Animation>()->IsPlaying("Tick"));
        return out;
    }
    static int Gold() { return UserDataManager::instance()->GetGold(); }
    static int Sibling(GameObject* go) { return go->transform()->GetSiblingIndex(); }

    UIPopupManager* popups = nullptr;
    UIPopupDailyReward* daily = nullptr;
    UIPopup* other = nullptr;
    GameObject* background = nullptr;
};

TEST_F(UIPopupTest, AtCreationTheBackgroundAndTheDailyPopupAreHidden) {
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_FALSE(popups->CheckClosePopup()) << "nothing open";
}

TEST_F(UIPopupTest, EachOpenPopupSitsNearerAboveTheBackgroundWhichFollowsTheOldestWhenTheTopCloses) {
    GameObject* first = daily->gameObject();
    GameObject* second = other->gameObject();
    // The depth of 77 is there to be overwritten: opening must set z to 0 but keep x and y.
    first->transform()->SetLocalPosition({5, 6, 77});
    popups->OpenPopup(first);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_EQ(first->transform()->localPosition(), (engine::Vector3{5, 6, 0})) << "depth 0 for the first";
    // With four children the last index is 3, so the popup is drawn on top and the background
    // moves from 1 to 2, right under it.
    EXPECT_EQ(Sibling(first), 3);
    EXPECT_EQ(Sibling(background), 2);

    popups->OpenPopup(second);
    // Depth grows with the place in the stack: the first popup is at 0, the second one step on.
    EXPECT_EQ(second->transform()->localPosition().z, UIPopupManager::kDepthStep);
    EXPECT_EQ(Sibling(second), 3);
    EXPECT_EQ(Sibling(background), 2) << "the background right below the newest";
    EXPECT_EQ(popups->currentPopup.size(), 2u);

    EXPECT_TRUE(popups->ClosePopup(false));
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    // Compared by distance, since what matters is that the background follows the popup left open,
    // not which index it ends on.
    EXPECT_EQ(Sibling(background) + 1, Sibling(first)) << "just below the popup still open";

    // This closes the last popup, so the background goes with it. The next call finds an empty
    // stack and returns false.
    EXPECT_TRUE(popups->CheckClosePopup());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FALSE(popups->ClosePopup(true));
}

TEST_F(UIPopupTest, TheDailyPopupTicksTheDaysTakenAndGivesTodaysGoldHalfASecondLater) {
    struct Case {
        const char* name;
        int loginDay;
        std::vector<bool> ticks;
        int gold;
    };
    // The cases share one popup and run in this order: after three ticks for day 3, day 1 must
    // clear two of them again.
    const Case cases[] = {
        {"day 3 of 7", 3, {true, true, true, false, false, false, false}, 30},
        {"day 1 of a new cycle", 1, {true, false, false, false, false, false, false}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Gold();
        OpenDaily(c.loginDay);
        EXPECT_EQ(Ticks(), c.ticks);
        std::vector<bool> animated(7, false);
        // Earlier days are ticked too but must not animate, so only the index of the login day is
        // set.
        animated[c.loginDay - 1] = true;
        EXPECT_EQ(Animated(), animated) << "only today's entry animates";
        EXPECT_EQ(daily->rewardInfoList[6]->amount->text, "150");
        // The checks at 0.45 s and 0.55 s lie on either side of the half second, so gold given too
        // early or too late fails.
        player.RunSeconds(0.45f);
        EXPECT_EQ(Gold(), before);
        player.RunSeconds(0.1f);
        EXPECT_EQ(Gold(), before + c.gold);
        player.RunSeconds(1);
        EXPECT_EQ(Gold(), before + c.gold) << "once";
        daily->OnOK();
        EXPECT_TRUE(overlay->gameObject()->activeSelf()) << "the overlay shows again";
        player.RunSeconds(1);
        EXPECT_EQ(Gold(), before + c.gold) << "closing gives nothing more";
        // The overlay has been back for a second, long enough for its counter to reach the new
        // sum.
        EXPECT_EQ(counter->text, std::to_string(before + c.gold));
    }
}

// Closing the popup (OK or the back key) before today's wait is over still gives the day's gold, once.
TEST_F(UIPopupTest, ClosingBeforeTodaysGoldWasGivenGivesItOnClosingOnce) {
    struct Case {
        const char* name;
        float openFor;
        bool backKey;
    };
    // Three cases close inside the half second, when the gold is still owed. The last closes at
    // 0.6 s, when it has been given, so closing must add nothing.
    const Case cases[] = {{"OK at once", 0, false},
                          {"OK after 0.3 s", 0.3f, false},
                          {"back key after 0.1 s", 0.1f, true},
                          {"OK after 0.6 s", 0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Gold();
        OpenDaily(3);
        player.RunSeconds(c.openFor);
        // The back key goes through the popup manager and OK through the popup itself; both ways
        // must pay the same.
        if (c.backKey)
            EXPECT_TRUE(popups->CheckClosePopup());
        else
            daily->OnOK();
        EXPECT_FALSE(daily->gameObject()->activeSelf());
        // No frame runs between closing and this check, so the gold has to be given within the
        // closing call.
        EXPECT_EQ(Gold(), before + 30);
        // Runs well past the half second, so a wait still alive after closing would show up as a
        // second payment.
        player.RunSeconds(1.5f);
        EXPECT_EQ(Gold(), before + 30) << "not twice";
        EXPECT_EQ(counter->text, std::to_string(before + 30)) << "the counter shows it";
        EXPECT_FALSE(daily->rewardInfoList[2]->RewardPending());
    }
}

}  // namespace
}  // namespace game::ui_test
