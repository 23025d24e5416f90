#include "game/app/GameSelect.h"

#include "engine/data/Fields.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

void GameSelect::Reflect(Fields<GameSelect>& f) {
    f("gameScene", &GameSelect::gameScene);
    f.Method("OnSelectGame", &GameSelect::OnSelectGame);
}

void GameSelect::Start() {
    // The back key from the screen holding this entry leads to the lobby.
    if (SceneList::IsInstance()) SceneLoader::instance()->SetPrevSceneLobby();
}

void GameSelect::OnSelectGame() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    SceneLoader::instance()->StartLoadScene(
        gameScene,
        [] {
            if (GameSetting::IsInstance()) GameSetting::instance()->StartGame();
        },
        nullptr);
}

}  // namespace game
