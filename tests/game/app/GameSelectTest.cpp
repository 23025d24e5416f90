// A game entry: its game loads behind the cover and its stage starts once the cover has gone; at its end
// the stage records the game as cleared and the lobby comes back.
#include "game/app/GameSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "game/app/UISelectGame.h"
#include "tests/game/app/AppFixture.h"

namespace game::app_test {
namespace {

class GameSelectTest : public AppFixture {
  protected:
    // The lobby on screen, its popup closed, with an entry for `game`.
    GameSelect* LobbyWithEntry(const std::string& game) {
        // The order carries the set-up: EnterLobby starts a load that has to finish before the
        // popup can be closed, and the back key then goes to that popup. The scene name is set
        // before the next frame, so it is there when the entry gets its first one.
        LaunchToIntro();
        Manager()->EnterLobby();
        RunUntilLoaded();
        PressBack();  // the daily popup
        auto* entry = engine::GameObject::Create("Entry")->AddComponent<GameSelect>();
        entry->gameScene.sceneName = game;
        player().Step();
        return entry;
    }
    // Looks the step up afresh on each call, since a load replaces the scene's objects. It gives
    // null while no GameStep is found, so callers test the result first.
    static GameStep* FirstStep() {
        auto steps = engine::FindObjectsOfType<GameStep>();
        return steps.empty() ? nullptr : steps.front();
    }
};

TEST_F(GameSelectTest, TheStageStartsOnceTheCoverHasGoneAndItsEndBringsTheLobbyBack) {
    GameSelect* entry = LobbyWithEntry("bath");
    ASSERT_TRUE(entry);
    entry->OnSelectGame();
    EXPECT_TRUE(SoundManager::instance()->ButtonPlayer->isPlaying()) << "the click";
    bool startedUnderTheCover = false, inPlace = false;
    // Loading turns false while the cover is still up, so both are waited for; stopping at the
    // first alone would miss frames in which a stage could start too early. Both flags latch: a
    // stage seen started in one covered frame stays recorded even if later frames look right.
    while (Loader()->loading || Cover()->activeSelf()) {
        player().Step();
        inPlace = inPlace || ActiveScene() == "bath";
        if (GameStep* step = FirstStep(); step && Cover()->activeSelf())
            startedUnderTheCover = startedUnderTheCover || step->start;
    }
    ASSERT_TRUE(inPlace);
    EXPECT_FALSE(startedUnderTheCover) << "under a game manager the stage waits for the entry's finish";
    player().Step(2);
    ASSERT_TRUE(FirstStep());
    EXPECT_TRUE(FirstStep()->start);
    EXPECT_EQ(Loader()->prevScene, "lobby");

    FirstStep()->OnNext();  // the last step of the last stage
    player().Step(3);       // its finish wait
    EXPECT_TRUE(Loader()->loading);
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "lobby");
    EXPECT_TRUE(Manager()->IsClearGame("bath"));
    // The loader's current scene becomes the lobby as soon as the way back is asked for, so a
    // stage that took its game's name from there after the request would record the lobby instead
    // of bath.
    EXPECT_FALSE(Manager()->IsClearGame("lobby"));
}

TEST_F(GameSelectTest, AnEntryPointsTheBackKeyAtTheLobby) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    // The names are set by hand, without a load. A previous scene of bath differs from the
    // expected lobby, so the check can pass only if something changes it during the frame.
    Loader()->currentScene = "animals";
    Loader()->prevScene = "bath";
    engine::GameObject::Create("Entry")->AddComponent<GameSelect>();
    player().Step();
    EXPECT_EQ(Loader()->prevScene, "lobby");
}

// The pictures of an entry for bath and zoo, by which of the two are cleared; parts may be absent.
TEST_F(GameSelectTest, AnEntryShowsTheAfterPictureOfEachClearedGame) {
    struct Case {
        const char* name;
        std::vector<std::string> cleared;
        bool bathParts, zooParts;  // whether each game has its before and after part
        // Follows the cleared list, whether a game has pictures or not: with bath and zoo cleared
        // it is true though zoo has no parts, and with zoo alone cleared it is false though bath
        // has none.
        bool allClear;
    };
    const Case cases[] = {
        {"both cleared", {"bath", "zoo"}, true, true, true},
        {"one cleared", {"zoo"}, true, true, false},
        {"none cleared", {}, true, true, false},
        {"zoo without parts, cleared", {"bath", "zoo"}, true, false, true},
        {"bath without parts, not cleared", {"zoo"}, false, true, false},
    };
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->clearGameList.clear();
        for (const auto& game : c.cleared) Manager()->AddClearGame(game);
        engine::GameObject* go = engine::GameObject::Create("Entry");
        // Kept inactive while the list is built, so that switching it on starts the entry with
        // both games in place. The checks after that run without a frame in between.
        go->SetActive(false);
        auto* entry = go->AddComponent<GameSelect>();
        for (const char* game : {"bath", "zoo"}) {
            GameImageInfo info;
            info.game.sceneName = game;
            const bool parts = std::string(game) == "bath" ? c.bathParts : c.zooParts;
            if (parts) {
                info.beforePart = engine::GameObject::Create("Before", go);
                info.afterPart = engine::GameObject::Create("After", go);
                info.afterPart->SetActive(false);
            }
            entry->imageList.push_back(info);
        }
        go->SetActive(true);
        EXPECT_EQ(entry->IsAllClear(), c.allClear);
        for (const GameImageInfo& info : entry->imageList) {
            if (!info.beforePart) continue;
            const bool cleared = Manager()->IsClearGame(info.game);
            EXPECT_EQ(info.beforePart->activeSelf(), !cleared) << info.game.sceneName;
            EXPECT_EQ(info.afterPart->activeSelf(), cleared) << info.game.sceneName;
        }
        engine::Object::Destroy(go);
        player().Step();
    }
}

// A selection screen greets only while something on it is not cleared; its clips play at once.
TEST_F(GameSelectTest, ASelectionScreenGreetsWhileSomeGameOnItIsNotCleared) {
    struct Case {
        const char* name;
        std::vector<std::string> cleared;
        int entries;
        // How far the sound manager's play index moves: two for a greeting, one for each clip in
        // startClip, and zero for silence. A screen without entries has nothing left to clear and
        // stays silent.
        int plays;
    };
    const Case cases[] = {
        {"nothing cleared", {}, 2, 2},
        {"one of two cleared", {"garden"}, 2, 2},
        {"all cleared", {"garden", "zoo"}, 2, 0},
        {"no entries", {}, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->clearGameList.clear();
        for (const auto& game : c.cleared) Manager()->AddClearGame(game);
        engine::GameObject* go = engine::GameObject::Create("Animals");
        go->SetActive(false);
        auto* screen = go->AddComponent<UISelectGame>();
        screen->startClip = {Tone(), Tone()};
        for (int i = 0; i < c.entries; ++i) {
            auto* entry = engine::GameObject::Create("Entry", go)->AddComponent<GameSelect>();
            GameImageInfo info;
            info.game.sceneName = i == 0 ? "garden" : "zoo";
            entry->imageList.push_back(info);
        }
        // The index runs on from case to case, so the count is the difference from just before the
        // screen comes on.
        const int before = SoundManager::instance()->playIndex;
        go->SetActive(true);
        player().Step();
        EXPECT_EQ(screen->gameSelectList.size(), static_cast<size_t>(c.entries));
        EXPECT_EQ(SoundManager::instance()->playIndex - before, c.plays);
        engine::Object::Destroy(go);
        player().Step();
    }
}

TEST_F(GameSelectTest, ASelectionScreensHomeButtonLoadsTheLobby) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    auto* screen = engine::GameObject::Create("Animals")->AddComponent<UISelectGame>();
    screen->OnHome();
    EXPECT_TRUE(SoundManager::instance()->ButtonPlayer->isPlaying()) << "the click";
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "lobby");
}

}  // namespace
}  // namespace game::app_test
