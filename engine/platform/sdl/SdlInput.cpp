/*
 * Translates one SDL event at a time into calls on Input, with positions in output pixels from the
 * bottom left. A touch holds a slot in m_fingers from down to up, and the slot's index is the
 * pointer number reported. The mouse borrows pointer 0 through m_mouseFinger, and FreeSlot keeps
 * new touches off it meanwhile. Positions scale by the sizes given to SetSizes, so those must be
 * current before events are handled.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
// SDL numbers the middle button before the right one, so the bits are chosen by case rather than
// by a shift. Other buttons give 0, which leaves the held bits unchanged.
int ButtonBit(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// The same bits from SDL's state mask, where right is 4 and middle 2: a state of 5 (left and
// right) becomes 3.
int ButtonBits(std::uint32_t sdlState) {
    return (sdlState & SDL_BUTTON_LMASK ? 1 : 0) | (sdlState & SDL_BUTTON_RMASK ? 2 : 0) |
           (sdlState & SDL_BUTTON_MMASK ? 4 : 0);
}

// Relies on KeyCode listing each run (A to Z, Alpha0 to 9, F1 to F12) consecutively: SDLK_c is 2
// steps from SDLK_a and gives A + 2.
KeyCode Offset(KeyCode first, std::int32_t steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}
}  // namespace

void SdlInput::SetSizes(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // At least 1 each, as MousePixels divides by the window's size.
    m_pixelWidth = std::max(pixelWidth, 1);
    m_pixelHeight = std::max(pixelHeight, 1);
    m_windowWidth = std::max(windowWidth, 1);
    m_windowHeight = std::max(windowHeight, 1);
}

KeyCode SdlInput::MapKey(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// Finger ids are matched together with their touch device. A freed slot keeps its old ids, so
// `active` must be checked too; -1 when the finger has no slot.
int SdlInput::Slot(std::int64_t touch, std::int64_t finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = m_fingers[static_cast<size_t>(i)];
        if (f.active && f.touch == touch && f.finger == finger) return i;
    }
    return -1;
}

int SdlInput::FreeSlot() const {
    // Slot 0 is skipped while the mouse plays finger 0, or two sources would move the same
    // pointer.
    for (int i = m_mouseFinger ? 1 : 0; i < kMaxFingers; ++i)
        if (!m_fingers[static_cast<size_t>(i)].active) return i;
    return -1;
}

// Window units to pixels, at the pixel's centre, origin bottom left.
Vector2 SdlInput::MousePixels(int x, int y) const {
    // With 1600 pixels across 800 units kx is 2, so x = 10 lands at 10.5 * 2 = 21.
    float kx = static_cast<float>(m_pixelWidth) / static_cast<float>(m_windowWidth);
    float ky = static_cast<float>(m_pixelHeight) / static_cast<float>(m_windowHeight);
    return {(static_cast<float>(x) + 0.5f) * kx,
            static_cast<float>(m_pixelHeight) - (static_cast<float>(y) + 0.5f) * ky};
}

void SdlInput::ReportMouse() {
    Input::SetMouseState(m_mouse, m_mouseButtons);
    if (m_mouseFinger) Input::SetPointerState(0, true, m_mouse);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, already reported
            const Vector2 p{e.tfinger.x * static_cast<float>(m_pixelWidth),
                            (1.f - e.tfinger.y) * static_cast<float>(m_pixelHeight)};
            int slot = Slot(e.tfinger.touchId, e.tfinger.fingerId);
            // A repeated down for a finger already followed keeps its slot.
            if (e.type == SDL_FINGERDOWN && slot < 0) {
                slot = FreeSlot();
                // All slots are taken: the finger is dropped, and its later motion and up find no
                // slot and end at the check below.
                if (slot < 0) return true;
                m_fingers[static_cast<size_t>(slot)] = {e.tfinger.touchId, e.tfinger.fingerId, true};
            }
            if (slot < 0) return true;
            bool down = e.type != SDL_FINGERUP;
            Input::SetPointerState(slot, down, p);
            if (!down) m_fingers[static_cast<size_t>(slot)].active = false;
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // a touch, already reported
            m_mouse = MousePixels(e.motion.x, e.motion.y);
            // Motion carries the whole button state, so it replaces the held bits instead of
            // changing one.
            m_mouseButtons = ButtonBits(e.motion.state);
            ReportMouse();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            m_mouse = MousePixels(e.button.x, e.button.y);
            int bit = ButtonBit(e.button.button);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            m_mouseButtons = down ? m_mouseButtons | bit : m_mouseButtons & ~bit;
            if (bit == 1) {
                // The mouse becomes finger 0 only when no slot at all is in use, not just slot 0.
                bool anyFinger =
                    std::any_of(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.active; });
                if (down && !anyFinger) m_mouseFinger = true;
                // The up is sent and the flag cleared before ReportMouse, which would otherwise
                // report pointer 0 as down again.
                if (!down && m_mouseFinger) {
                    Input::SetPointerState(0, false, m_mouse);
                    m_mouseFinger = false;
                }
            }
            ReportMouse();
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Input::AddScrollDelta(Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat their downs; these are consumed, so Input hears only of real
            // presses and releases.
            if (e.key.repeat) return true;
            KeyCode key = MapKey(e.key.keysym.sym);
            // An unnamed key is not reported but still counts as an input event.
            if (key != KeyCode::None) Input::SetKeyState(key, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::CancelAll() {
    for (int i = 0; i < kMaxFingers; ++i) {
        Finger& f = m_fingers[static_cast<size_t>(i)];
        if (f.active) Input::CancelPointer(i);
        f.active = false;
    }
    // No finger can hold slot 0 while m_mouseFinger is set, so pointer 0 is not cancelled twice.
    if (m_mouseFinger) Input::CancelPointer(0);
    m_mouseFinger = false;
}

}  // namespace engine
