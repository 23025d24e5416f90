/*
 * Keeps one process-wide screen size and density, which start at fixed defaults and which the
 * setters force to be positive.
 */
#include "engine/system/Screen.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
constexpr float kDefaultDpi = 96.f;

int screenWidth = kDefaultWidth;
int screenHeight = kDefaultHeight;
float screenDpi = kDefaultDpi;
}  // namespace

int Screen::width() { return screenWidth; }

int Screen::height() { return screenHeight; }

float Screen::dpi() { return screenDpi; }

float Screen::aspect() { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }

void Screen::SetResolution(int width, int height) {
    // At least 1 each way, so aspect never divides by zero: 0 by 0 becomes 1 by 1.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

// Zero, negative and NaN values fall back to 96.
void Screen::SetDpi(float dpi) { screenDpi = dpi > 0 ? dpi : kDefaultDpi; }

void Screen::Reset() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
    screenDpi = kDefaultDpi;
}

}  // namespace engine
