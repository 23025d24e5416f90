/*
 * Gathers the game entries below the screen on waking and, before the first frame, plays the
 * greeting if one of them is not fully cleared. The home button plays its click and asks the scene
 * loader for the lobby.
 */
#include "game/app/UISelectGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

void UISelectGame::Reflect(Fields<UISelectGame>& f) {
    f("startClip", &UISelectGame::startClip);
    f.Method("OnHome", &UISelectGame::OnHome);
}

void UISelectGame::Awake() {
    for (GameSelect* entry : gameObject()->GetComponentsInChildren<GameSelect>())
        gameSelectList.emplace_back(entry);
}

void UISelectGame::Start() {
    // any_of is false for an empty list, so a screen without entries stays as silent as a cleared
    // one.
    const bool somethingLeft = std::ranges::any_of(
        gameSelectList, [](const Ref<GameSelect>& entry) { return entry && !entry->IsAllClear(); });
    if (!somethingLeft || !SoundManager::IsInstance()) return;
    for (const auto& clip : startClip)
        if (clip) SoundManager::instance()->PlayEffectSound(clip, false, nullptr);
}

void UISelectGame::OnHome() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (SceneLoader::IsInstance())
        SceneLoader::instance()->StartLoadScene(SceneList::instance()->lobby, nullptr, nullptr);
}

}  // namespace game
