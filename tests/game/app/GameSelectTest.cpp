// A game entry: its game loads behind the cover and its stage starts once the cover has gone; at its end
// the stage records the game as cleared and the lobby comes back.
#include "game/app/GameSelect.h"

#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "tests/game/app/AppFixture.h"

namespace game::app_test {
namespace {

class GameSelectTest : public AppFixture {
  protected:
    // The lobby on screen, its popup closed, with an entry for `game`.
    GameSelect* LobbyWithEntry(const std::string& game) {
        LaunchToIntro();
        Manager()->EnterLobby();
        RunUntilLoaded();
        PressBack();  // the daily popup
        auto* entry = engine::GameObject::Create("Entry")->AddComponent<GameSelect>();
        entry->gameScene.sceneName = game;
        player().Step();
        return entry;
    }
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
    EXPECT_FALSE(Manager()->IsClearGame("lobby"));
}

TEST_F(GameSelectTest, AnEntryPointsTheBackKeyAtTheLobby) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Loader()->currentScene = "animals";
    Loader()->prevScene = "bath";
    engine::GameObject::Create("Entry")->AddComponent<GameSelect>();
    player().Step();
    EXPECT_EQ(Loader()->prevScene, "lobby");
}

}  // namespace
}  // namespace game::app_test
