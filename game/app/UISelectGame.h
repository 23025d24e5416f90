#pragma once
// A game-selection screen: greets the child while some game on it is not cleared, and its home button
// goes back to the lobby.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/app/GameSelect.h"

namespace game {

class UISelectGame : public engine::Behaviour {
  public:
    /// The greeting, played all at once before the first frame; may be empty.
    std::vector<std::shared_ptr<engine::AudioClip>> startClip;
    /// The entries below this screen, in hierarchy order.
    std::vector<engine::Ref<GameSelect>> gameSelectList;

    /// The home button: the click, then the lobby.
    void OnHome();

    static void Reflect(engine::Fields<UISelectGame>& f);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
