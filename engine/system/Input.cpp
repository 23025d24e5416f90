/*
 * Collects raw reports from the backends and turns them into one steady picture per frame. The
 * Set, Add and Cancel calls write the reported side of a single shared State, BeginFrame converts
 * that into touches, held buttons and edges, and the getters read only the converted side. Presses
 * are latched as they are reported, so one that starts and ends between two frames is still seen.
 * Touches advance before the mouse, because the first touch may drive it. Nothing locks the State,
 * so reports and BeginFrame must not run at the same time.
 */
#include "engine/system/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Two taps count as one multi-tap when this close in time (seconds) and place (pixels).
constexpr float kMultiTapTime = 0.5f;
constexpr float kMultiTapDistance = 40.f;
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// A finger's latest report. pressedSinceFrame remembers a press until AdvanceTouches begins a
// touch for it, even if the finger is already up by then.
struct Finger {
    bool down = false;
    bool pressedSinceFrame = false;
    bool canceled = false;
    Vector2 position;
};

// Button masks for one frame, bit i for button i: held now, newly down, newly up.
struct Edges {
    int held = 0, down = 0, up = 0;
};

struct State {
    std::map<int, Finger> fingers;  // as reported
    std::vector<Touch> touches;     // this frame
    // Negative until a first touch has ended, which keeps the first tap from counting as a repeat.
    float lastTapTime = -1;
    Vector2 lastTapPosition;
    int lastTapCount = 0;

    Vector2 reportedMouse;
    bool mouseMoved = false;
    int mouseMask = 0;
    int mouseLatch = 0;  // buttons that went down since the last frame
    Edges mouse;
    Vector3 mousePosition;

    // For each key, the reported state and its latch come from SetKeyState; the held, down and up
    // arrays change at BeginFrame, apart from UseKeyDown.
    std::array<bool, kKeyCount> keyReported{};
    std::array<bool, kKeyCount> keyLatch{};
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};

    Vector2 scrollPending;
    Vector2 scroll;
    bool touchSupported = true;
};

State& S() {
    static State s;
    return s;
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// None and values outside the enum give -1, which readers answer with false and writers ignore.
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount ? i : -1;
}

// The upper bound keeps the shift defined for an int and clear of its sign bit. A mask of 5 has
// buttons 0 and 2 set.
bool Bit(int mask, int button) { return button >= 0 && button < 31 && (mask >> button & 1) != 0; }

// Live touches move on; fingers pressed since the last frame begin.
void AdvanceTouches(State& s) {
    std::vector<Touch> next;
    for (const Touch& t : s.touches) {
        if (Finished(t.phase)) {
            // The tap is noted as its ended touch is dropped, one frame after Ended. A canceled
            // touch leaves the previous tap's record alone.
            if (t.phase == TouchPhase::Ended) {
                s.lastTapTime = Time::unscaledTime;
                s.lastTapPosition = t.position;
                s.lastTapCount = t.tapCount;
            }
            continue;
        }
        Touch n = t;
        auto it = s.fingers.find(t.fingerId);
        if (it == s.fingers.end()) {
            n.deltaPosition = {};
            n.phase = TouchPhase::Canceled;
        } else {
            const Finger& f = it->second;
            // t still holds last frame's position, so the difference is the whole movement since
            // then, however many reports came between.
            n.deltaPosition = f.position - t.position;
            n.position = f.position;
            if (f.canceled)
                n.phase = TouchPhase::Canceled;
            else if (!f.down)
                n.phase = TouchPhase::Ended;
            else
                n.phase = n.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(n);
    }
    // Keeps a finger whose touch goes on from getting a second one.
    auto listed = [&](int id) {
        return std::any_of(next.begin(), next.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    // New touches go behind the surviving ones, which keeps the order of beginning; those that
    // begin in the same frame follow finger id, the map's order.
    for (auto& [id, f] : s.fingers) {
        if (f.canceled || listed(id) || !(f.down || f.pressedSinceFrame)) continue;
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.phase = TouchPhase::Began;
        // With the last tap noted at 2.0 s, a touch beginning 30 pixels away at 2.4 s counts one
        // higher; at 2.6 s it starts again at 1.
        bool again = s.lastTapTime >= 0 && Time::unscaledTime - s.lastTapTime <= kMultiTapTime &&
                     Vector2::Distance(f.position, s.lastTapPosition) <= kMultiTapDistance;
        t.tapCount = again ? s.lastTapCount + 1 : 1;
        f.pressedSinceFrame = false;
        next.push_back(t);
    }
    s.touches = std::move(next);
    // A finger that is up and whose touch has finished is no longer needed.
    std::erase_if(s.fingers, [&](const auto& entry) {
        const auto& [id, f] = entry;
        if (f.down && !f.canceled) return false;
        if (f.pressedSinceFrame && !f.canceled) return false;
        for (const Touch& t : s.touches)
            if (t.fingerId == id && !Finished(t.phase)) return false;
        return true;
    });
}
}  // namespace

std::span<const EnumEntry> EnumNames(TouchPhase) {
    static const EnumEntry names[] = {
        {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}};
    return names;
}

std::span<const EnumEntry> EnumNames(KeyCode) {
    static const std::vector<EnumEntry> names = [] {
        static const char* fixed[] = {"None",      "Escape",    "Return",     "Space",       "Backspace",
                                      "Tab",       "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
                                      "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl"};
        static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                       "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
        static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* functions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                          "F7", "F8", "F9", "F10", "F11", "F12"};
        std::vector<EnumEntry> out;
        // The size before each push is the entry's value, so the four lists must follow KeyCode's
        // order without gaps: Alpha0 is 15, A is 25 and F1 is 51.
        for (const char* n : fixed) out.push_back({n, static_cast<int>(out.size())});
        for (const char* n : digits) out.push_back({n, static_cast<int>(out.size())});
        for (const char* n : letters) out.push_back({n, static_cast<int>(out.size())});
        for (const char* n : functions) out.push_back({n, static_cast<int>(out.size())});
        return out;
    }();
    return names;
}

Vector3 Input::mousePosition() { return S().mousePosition; }

bool Input::GetMouseButtonDown(int button) { return Bit(S().mouse.down, button); }

bool Input::GetMouseButton(int button) { return Bit(S().mouse.held, button); }

bool Input::GetMouseButtonUp(int button) { return Bit(S().mouse.up, button); }

Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

bool Input::touchSupported() { return S().touchSupported; }

bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().keyDown[static_cast<size_t>(i)];
}

void Input::UseKeyDown(KeyCode key) {
    // Clears only the down edge. The key stays held, so GetKey still answers true and the next
    // BeginFrame makes no new press of it.
    if (int i = KeyIndex(key); i >= 0) S().keyDown[static_cast<size_t>(i)] = false;
}

bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().keyHeld[static_cast<size_t>(i)];
}

bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().keyUp[static_cast<size_t>(i)];
}

void Input::SetPointerState(int fingerId, bool down, Vector2 position) {
    Finger& f = S().fingers[fingerId];
    // Only a change from up to down is a press; repeated down reports just move the finger. A new
    // press also lifts an earlier cancel.
    if (down && !f.down) {
        f.pressedSinceFrame = true;
        f.canceled = false;
    }
    f.down = down;
    f.position = position;
}

void Input::CancelPointer(int fingerId) {
    auto& fingers = S().fingers;
    if (auto it = fingers.find(fingerId); it != fingers.end()) {
        it->second.canceled = true;
        // Marked up as well, so the next down report for this id counts as a new press.
        it->second.down = false;
    }
}

void Input::SetMouseState(Vector2 position, int buttonMask) {
    State& s = S();
    // Keeps only bits that were up in the previous report: going from mask 1 to 3 latches 2.
    s.mouseLatch |= buttonMask & ~s.mouseMask;
    s.mouseMask = buttonMask;
    s.reportedMouse = position;
    s.mouseMoved = true;
}

void Input::SetKeyState(KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0) return;
    State& s = S();
    auto k = static_cast<size_t>(i);
    if (down && !s.keyReported[k]) s.keyLatch[k] = true;
    s.keyReported[k] = down;
}

void Input::AddScrollDelta(Vector2 delta) { S().scrollPending += delta; }

void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }

void Input::BeginFrame() {
    State& s = S();
    AdvanceTouches(s);

    // A button pressed and let go between two frames is held for this one frame.
    int held = s.mouseMask | (s.mouseLatch & ~s.mouse.held);
    // Without a new report the position stays, so the spot of a finished touch is not overwritten
    // by an old mouse position.
    if (s.mouseMoved) s.mousePosition = Vector3(s.reportedMouse);
    if (simulateMouseWithTouches && !s.touches.empty()) {
        const Touch& first = s.touches.front();
        // A finished touch no longer holds button 0, so its up edge comes in the frame that lists
        // the touch as Ended or Canceled.
        if (!Finished(first.phase)) held |= 1;
        s.mousePosition = Vector3(first.position);
    }
    // The edges compare with the previous held mask, still unchanged while the braces are
    // evaluated: from 1 to 2 gives down 2 and up 1.
    s.mouse = {held, held & ~s.mouse.held, s.mouse.held & ~held};
    s.mouseLatch = 0;
    s.mouseMoved = false;

    for (size_t k = 0; k < s.keyHeld.size(); ++k) {
        // The latch counts only for a key not held last frame. A quick tap is thus down for one
        // frame and up in the next, and a held key released, tapped and released again reads as
        // up.
        bool now = s.keyReported[k] || (s.keyLatch[k] && !s.keyHeld[k]);
        s.keyDown[k] = now && !s.keyHeld[k];
        s.keyUp[k] = !now && s.keyHeld[k];
        s.keyHeld[k] = now;
        s.keyLatch[k] = false;
    }

    s.scroll = s.scrollPending;
    // Emptied so that each wheel movement shows in one frame only.
    s.scrollPending = {};
}

void Input::Reset() {
    S() = State{};
    // This flag lives outside State, so replacing State does not restore it.
    simulateMouseWithTouches = true;
}

}  // namespace engine
