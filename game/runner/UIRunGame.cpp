/*
 * Shows a score as text and offers SetScore by name through reflection; without a text object the
 * call does nothing.
 */
#include "game/runner/UIRunGame.h"

#include <string>

#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void UIRunGame::Reflect(Fields<UIRunGame>& f) {
    f("gameScore", &UIRunGame::gameScore);
    f.Method("SetScore", &UIRunGame::SetScore);
}

void UIRunGame::SetScore(int score) {
    if (gameScore) gameScore->text = std::to_string(score);
}

}  // namespace game
