#pragma once
// What a scene file can get wrong for a child beyond what loading it finds: a game that cannot be reached
// or finished, a thing too small to hit or out of reach, a clip or a file the code asks for that is not
// there. The game's part of the content check.
#include <string>
#include <vector>

#include "engine/data/CheckedScene.h"

namespace game {

class ContentRules {
  public:
    /// UI units across that a small finger hits for sure.
    static constexpr float kLeastTouch = 140;
    /// The play area in UI units, around the stage camera's centre: what every screen shape shows.
    static constexpr float kPlayWidth = 1920;
    static constexpr float kPlayHeight = 1080;

    /// Moves an object that arrives by an animation played on cue (a bird flying in, with all it holds)
    /// to where its clip leaves it, and so each of its parents.
    static void Arrive(engine::GameObject* go);
    /// Every rule on one scene; one line per finding.
    static void CheckScene(const engine::CheckedScene& scene, std::vector<std::string>& findings);
};

}  // namespace game
