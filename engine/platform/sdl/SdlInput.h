#pragma once
// Turns SDL's input events into Input's reports: real touches (SDL's finger ids become small finger
// numbers, lowest free first), the mouse (also as finger 0 while no real finger is down), the wheel and
// the keys (Escape and the device's back key are both Escape).
#include <array>
#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/system/Input.h"

union SDL_Event;

namespace engine {

class SdlInput {
  public:
    /// The output's size in pixels and the window's in SDL's window units (they differ on dense screens).
    void SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    /// Reports `event` to Input; false when it is no input event.
    bool Handle(const SDL_Event& event);
    /// Cancels every finger down (the window lost focus, so their ups would never come).
    void CancelAll();
    /// The engine's key for an SDL key code; KeyCode::None for keys the engine does not name.
    static KeyCode MapKey(std::int32_t sdlKey);

    /// Fingers followed at once; more are ignored.
    static constexpr int kMaxFingers = 10;

  private:
    struct Finger {
        std::int64_t touch = 0, finger = 0;
        bool active = false;
    };
    int Slot(std::int64_t touch, std::int64_t finger) const;
    int FreeSlot() const;
    Vector2 MousePixels(int x, int y) const;
    void ReportMouse();

    std::array<Finger, kMaxFingers> m_fingers{};
    bool m_mouseFinger = false;  // the left button plays finger 0
    int m_mouseButtons = 0;      // Input's bits: 0 left, 1 right, 2 middle
    Vector2 m_mouse;
    int m_pixelWidth = 1, m_pixelHeight = 1, m_windowWidth = 1, m_windowHeight = 1;
};

}  // namespace engine
