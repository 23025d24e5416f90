/*
 * Shows an entry according to the games cleared in this run and loads its game when selected.
 * OnEnable asks GameManager about each listed game and switches the before and after pictures;
 * OnSelectGame hands SceneLoader the scene and a callback that starts the stage. ShowDecoPreviews
 * fills in the decoration layouts the entry displays.
 */
#include "game/app/GameSelect.h"

#include "engine/data/Fields.h"
#include "engine/render/Graphic.h"
#include "game/app/GameManager.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/deco/DecoItems.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
void ShowPart(const Ref<GameObject>& part, bool show) {
    if (part) part->SetActive(show);
}
}  // namespace

void ShowDecoPreviews(const std::vector<Ref<GameObject>>& roots) {
    for (const Ref<GameObject>& root : roots) {
        if (!root) continue;
        for (DecoItems* items : root->GetComponentsInChildren<DecoItems>(true)) items->LoadData();
        // Nothing in a preview can be handled, the picture around the containers included.
        DecoItems::TakeNoTouches(root.get());
    }
}

void GameSelect::Reflect(Fields<GameSelect>& f) {
    f("gameScene", &GameSelect::gameScene);
    f("imageList", &GameSelect::imageList);
    f("decoItems", &GameSelect::decoItems);
    f.Method("OnSelectGame", &GameSelect::OnSelectGame);
}

void GameSelect::OnEnable() {
    for (const GameImageInfo& info : imageList) {
        // Without a GameManager each game counts as not cleared, so beforePart shows and allClear
        // falls.
        const bool cleared = GameManager::IsInstance() && GameManager::instance()->IsClearGame(info.game);
        if (!cleared) allClear = false;
        ShowPart(info.beforePart, !cleared);
        ShowPart(info.afterPart, cleared);
    }
    // OnEnable runs again whenever the entry is switched back on; the flag keeps the previews from
    // being loaded twice.
    if (!m_decoShown) ShowDecoPreviews(decoItems);
    m_decoShown = true;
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
