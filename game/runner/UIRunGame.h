#pragma once
// The runner's score panel. The runner hides it when it is prepared; nothing writes to it during a run.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Text.h"

namespace game {

class UIRunGame : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> gameScore;

    /// Writes `score` in decimal into gameScore.
    void SetScore(int score);

    static void Reflect(engine::Fields<UIRunGame>& f);
};

}  // namespace game
