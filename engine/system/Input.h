#pragma once
// Polled input: pointers, touches, mouse buttons, keys and the wheel, as this frame sees them.
// Backends report raw states at any time; BeginFrame (once a frame, before pointer dispatch) turns them
// into this frame's phases and down/up edges, so every reader in a frame sees the same answers.
#include <span>

#include "engine/core/EnumNames.h"
#include "engine/core/Vector.h"

namespace engine {

/// Where a touch is in its life. An ended or canceled touch is listed for one frame, then dropped.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
std::span<const EnumEntry> EnumNames(TouchPhase);

/// One finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    /// Screen pixels, origin bottom left.
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// Taps in quick succession at about the same place (1 for a single tap).
    int tapCount = 1;
};

/// Keys the game reads. Escape is also the device's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
std::span<const EnumEntry> EnumNames(KeyCode);

class Input {
  public:
    // ---- Reading (game code) ----

    /// The mouse in screen pixels (origin bottom left, z 0); with simulateMouseWithTouches, touch 0's
    /// position.
    static Vector3 mousePosition();
    /// True on the frame button 0 (left), 1 (right) or 2 (middle) went down.
    static bool GetMouseButtonDown(int button);
    /// True while the button is held.
    static bool GetMouseButton(int button);
    /// True on the frame the button was let go.
    static bool GetMouseButtonUp(int button);
    /// Wheel movement this frame (y: away from the user is positive).
    static Vector2 mouseScrollDelta();

    /// Touches this frame, in the order they began.
    static int touchCount();
    /// Touch `index` (0 ≤ index < touchCount()); a default touch outside that range.
    static Touch GetTouch(int index);
    /// Whether the device has a touch screen (backends say so; headless: true).
    static bool touchSupported();

    /// True on the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True while the key is held.
    static bool GetKey(KeyCode key);
    /// True on the frame the key was let go.
    static bool GetKeyUp(KeyCode key);
    /// Takes this frame's press of the key: whoever reads after this call sees no press (an overlay that
    /// answers the back key itself).
    static void UseKeyDown(KeyCode key);

    /// When true (the default), touch 0 also drives the mouse position and button 0.
    static inline bool simulateMouseWithTouches = true;

    // ---- Reporting (backends and the headless player) ----

    /// A finger is down (or up) at `position`. A press and release between two frames still shows as a
    /// touch that begins on one frame and ends on the next.
    static void SetPointerState(int fingerId, bool down, Vector2 position);
    /// The system took the finger away (a call, a gesture): it ends as Canceled.
    static void CancelPointer(int fingerId);
    /// The mouse is at `position`; bit i of `buttonMask` is button i held.
    static void SetMouseState(Vector2 position, int buttonMask);
    /// A key went down or up.
    static void SetKeyState(KeyCode key, bool down);
    /// Wheel movement since the last frame; several calls add up.
    static void AddScrollDelta(Vector2 delta);
    /// Whether the device has a touch screen.
    static void SetTouchSupported(bool supported);

    /// Turns the reported states into this frame's touches, phases and edges. Call once a frame.
    static void BeginFrame();
    /// Forgets every state: no touches, nothing held.
    static void Reset();
};

}  // namespace engine
