#pragma once
// The lobby scene's controller: its entry step (gold display, the daily-reward popup on a new login day),
// which of the two sound buttons shows, and the persistent marker object.
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class ConstantManger;

class Lobby : public SceneSingleton<Lobby> {
  public:
    /// Copied before the first frame when no ConstantManger exists yet.
    engine::Ref<ConstantManger> constante;

    /// The entry step, run once the lobby scene is loaded: the gold display shows the stored gold; on a
    /// new login day the overlay hides and the daily-reward popup opens (closing it shows the overlay).
    void InitInfo();

    static void Reflect(engine::Fields<Lobby>& f);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
