#pragma once
// An entry of the lobby (or of a game-selection screen) that loads its game's scene and starts the stage
// once the cover has faded out; its pictures change once the games it stands for are cleared in this run.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/app/GameImageInfo.h"
#include "game/app/SceneField.h"

namespace game {

class GameSelect : public engine::Behaviour {
  public:
    /// The scene this entry loads.
    SceneField gameScene;
    /// The games this entry stands for, with their pictures.
    std::vector<GameImageInfo> imageList;
    /// Roots of decoration previews shown on the entry; may be empty.
    std::vector<engine::Ref<engine::GameObject>> decoItems;
    /// False once any game of imageList was found not cleared.
    bool allClear = true;

    /// The entry's button: the click, then the game's scene; its stage starts after the cover has gone.
    void OnSelectGame();
    bool IsAllClear() const { return allClear; }

    static void Reflect(engine::Fields<GameSelect>& f);

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    bool m_decoShown = false;  // the previews hold their layout: once per entry
};

/// Shows the stored layout of every decoration container under each root (LoadData) and makes the
/// preview take no touches: its images and its items' colliders are switched off.
void ShowDecoPreviews(const std::vector<engine::Ref<engine::GameObject>>& roots);

}  // namespace game
