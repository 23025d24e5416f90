#pragma once
// A message the player must see when the game stops before its window opens.
#include <string>

namespace engine {

/// Shows `text` in a small error box titled `title` and waits for it to be closed; nothing without a
/// display.
void ShowErrorMessage(const std::string& title, const std::string& text);

}  // namespace engine
