#pragma once
// A message for the player when the game cannot start its window.
#include <string>

namespace engine {

/// Shows `text` in a small error box titled `title` and waits for it to be closed; nothing without a
/// display.
void ShowErrorMessage(const std::string& title, const std::string& text);

}  // namespace engine
