/*
 * Turns touches, the mouse and its wheel into pointer events on UI handlers. ProcessFrame
 * refreshes canvas layouts, then feeds either the touches or the mouse to Press, Move and Release.
 * Those keep one Pointer record per finger id, or the mouse's id, in the shared State between
 * frames, so a release can be matched with the press that began it. Press chooses the targets,
 * Move turns a press into a drag, and Release sends the closing events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/system/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerRaycaster.h"

namespace engine {
namespace {
// Two presses on the same object this close (seconds) count as a double click.
constexpr float kMultiClickTime = 0.3f;
// The mouse shares the pointer map with the fingers, so this key must differ from any finger id.
constexpr int kMouseId = -1;

struct Pointer {
    PointerEventData data;
    bool down = false;
    // press gets the up event, click the click, and drag the drag events; they may be three
    // different objects. pressHit is what the hit test found at the press, and current what it
    // found last.
    Ref<GameObject> press, click, drag, current, pressHit;
    Ref<GameObject> lastPress;  // for click counting
};

struct State {
    std::map<int, Pointer> pointers;
    std::vector<EventSystem*> components;  // every EventSystem that exists
};

State& S() {
    static State s;
    return s;
}

// The object fields of the event data, fresh from the Refs before each call.
PointerEventData& Sync(Pointer& p) {
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerCurrentRaycast.gameObject = p.current.get();
    p.data.pointerPressRaycast.gameObject = p.pressHit.get();
    return p.data;
}

RaycastResult TopHit(Vector2 screen) {
    auto hits = PointerRaycaster::RaycastAll(screen);
    return hits.empty() ? RaycastResult{} : hits.front();
}

template <class H, class F>
void Send(Pointer& p, GameObject* target, F&& call) {
    // A missing target is normal, for example a press over empty space, so callers need not check.
    if (!target) return;
    PointerEventData& data = Sync(p);
    ExecuteEvents::Execute<H>(target, [&](H& h) { call(h, data); });
}

void Press(Pointer& p, int id, Vector2 position) {
    PointerEventData data;
    data.pointerId = id;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    // The click history is carried over because p.data is replaced as a whole below.
    data.clickCount = p.data.clickCount;
    data.clickTime = p.data.clickTime;
    RaycastResult hit = TopHit(position);
    data.pointerCurrentRaycast = data.pointerPressRaycast = hit;
    p.data = data;
    p.down = true;
    p.current = p.pressHit = hit.gameObject;

    GameObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit.gameObject);
    bool hasDown = pressed != nullptr;
    // Without a down handler the click handler's object stands in as the press target, so clicks
    // on it are still counted, but no down event is sent.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    float now = Time::unscaledTime;
    // Measured from the previous press, so the count can pass 2: presses on one object at 1.0, 1.2
    // and 1.4 seconds count 1, 2, 3, and one at 2.0 starts again at 1.
    bool again = pressed && pressed == p.lastPress.get() && now - p.data.clickTime < kMultiClickTime;
    p.data.clickCount = again ? p.data.clickCount + 1 : 1;
    p.data.clickTime = now;
    p.press = p.lastPress = pressed;
    p.click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    p.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.gameObject);

    if (hasDown)
        Send<IPointerDownHandler>(p, pressed,
                                  [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    Send<IInitializePotentialDragHandler>(
        p, p.drag.get(),
        [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
}

void Move(Pointer& p, Vector2 position, int threshold) {
    p.data.delta = position - p.data.position;
    p.data.position = position;
    bool moved = p.data.delta != Vector2{};
    if (moved) {
        RaycastResult hit = TopHit(position);
        p.data.pointerCurrentRaycast = hit;
        p.current = hit.gameObject;
    }
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        float limit = static_cast<float>(threshold);
        // Distance is taken from where the press began, not from the last frame, and compared
        // squared to avoid a root. With a threshold of 10, a move of (6, 8) gives 100, which is
        // not below 100, so the drag starts.
        if ((position - p.data.pressPosition).sqrMagnitude() < limit * limit) return;
        Send<IBeginDragHandler>(p, drag, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        p.data.dragging = true;
        // Makes the first OnDrag follow OnBeginDrag in the same call.
        moved = true;
    }
    // If one object is both press and drag target it keeps the press, so letting go over it can
    // still click. After the press is taken away p.press is null and Send does nothing on later
    // moves.
    if (GameObject* press = p.press.get(); press != p.drag.get()) {
        // The drag takes the press away: it ends here and cannot click.
        Send<IPointerUpHandler>(p, press,
                                [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        p.data.eligibleForClick = false;
        p.press = nullptr;
    }
    if (moved) Send<IDragHandler>(p, p.drag.get(), [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

// Handlers see up, then click, then end of drag. mayClick is false when the press is cut short
// rather than let go.
void Release(Pointer& p, bool mayClick) {
    Send<IPointerUpHandler>(p, p.press.get(),
                            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    if (mayClick) {
        // Hit-tests afresh because the click needs the same click handler under the pointer now as
        // at the press; sliding off before letting go gives no click.
        RaycastResult hit = TopHit(p.data.position);
        p.data.pointerCurrentRaycast = hit;
        p.current = hit.gameObject;
        GameObject* click = p.click.get();
        if (click && p.data.eligibleForClick &&
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject) == click)
            Send<IPointerClickHandler>(
                p, click, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    }
    if (p.data.dragging)
        Send<IEndDragHandler>(p, p.drag.get(),
                              [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    p.down = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    // lastPress and the click count and time are kept, so the next Press can recognise a double
    // click.
    p.press = p.click = p.drag = nullptr;
}

void ReleaseAllExcept(const std::vector<int>& keep) {
    for (auto& [id, p] : S().pointers)
        if (p.down && std::find(keep.begin(), keep.end(), id) == keep.end()) Release(p, false);
}

// With no EventSystem in a loaded scene, events are still dispatched. If there are some, at least
// one must be active and enabled, so disabling them all switches UI input off.
bool DispatchEnabled() {
    bool any = false;
    for (EventSystem* es : S().components) {
        GameObject* go = es->gameObject();
        if (!go || !go->scene() || !go->scene()->isLoaded()) continue;
        if (es->isActiveAndEnabled()) return true;
        any = true;
    }
    return !any;
}

void ProcessTouches(int threshold) {
    std::vector<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        Pointer& p = S().pointers[t.fingerId];
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger id that begins again while still down has its old press ended first,
                // without a click.
                if (p.down) Release(p, false);
                Press(p, t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p.down) Move(p, t.position, threshold);
                break;
            case TouchPhase::Ended:
                if (p.down) {
                    // The last position is applied before the release, so a final jump past the
                    // threshold still becomes a drag and the click test uses the right place.
                    Move(p, t.position, threshold);
                    Release(p, true);
                }
                break;
            case TouchPhase::Canceled:
                if (p.down) Release(p, false);
                break;
        }
    }
    seen.push_back(kMouseId);  // a mouse press waits until the touches are gone
    // A finger that vanished from the list without an Ended or Canceled phase gets its up event
    // here, but no click.
    ReleaseAllExcept(seen);
}

void ProcessMouse(int threshold) {
    ReleaseAllExcept({kMouseId});
    Pointer& p = S().pointers[kMouseId];
    Vector2 position = Vector2(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        if (p.down) Release(p, false);
        Press(p, kMouseId, position);
    } else if (p.down) {
        Move(p, position, threshold);
        if (!Input::GetMouseButton(0)) Release(p, true);
    }
}

void ProcessScroll() {
    Vector2 delta = Input::mouseScrollDelta();
    if (delta == Vector2{}) return;
    Vector2 position = Vector2(Input::mousePosition());
    RaycastResult hit = TopHit(position);
    GameObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(hit.gameObject);
    if (!target) return;
    // A throwaway record, so the wheel does not disturb a press or drag the mouse has in progress.
    Pointer scroll;
    scroll.data.position = position;
    scroll.data.scrollDelta = delta;
    scroll.data.pointerCurrentRaycast = hit;
    scroll.current = hit.gameObject;
    Send<IScrollHandler>(scroll, target, [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
}
}  // namespace

// Disabled instances register too; DispatchEnabled needs them to tell all disabled from none
// present.
EventSystem::EventSystem() { S().components.push_back(this); }

EventSystem::~EventSystem() { std::erase(S().components, this); }

void EventSystem::Reflect(Fields<EventSystem>& f) {
    f("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
    for (EventSystem* es : S().components)
        if (es->gameObject() && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::ProcessFrame() {
    // Layouts come first because the hit tests below depend on where the canvases are.
    Canvas::UpdateAll();
    if (!DispatchEnabled()) {
        // Ends presses and drags in progress, so handlers are not left held while dispatch is off.
        ReleaseAllExcept({});
        return;
    }
    EventSystem* settings = current();
    int threshold = settings ? settings->pixelDragThreshold : kDefaultDragThreshold;
    if (Input::touchCount() > 0)
        ProcessTouches(threshold);
    else
        ProcessMouse(threshold);
    ProcessScroll();
}

bool EventSystem::IsPointerOverUI() {
    if (Input::touchCount() > 0) return IsPointerOverUI(Input::GetTouch(0).fingerId);
    return IsPointerOverUI(kMouseId);
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    Vector2 position;
    if (pointerId == kMouseId) {
        position = Vector2(Input::mousePosition());
    } else {
        bool found = false;
        for (int i = 0; i < Input::touchCount() && !found; ++i) {
            Touch t = Input::GetTouch(i);
            if (t.fingerId == pointerId) {
                position = t.position;
                found = true;
            }
        }
        // A finger that is not touching now is over nothing.
        if (!found) return false;
    }
    return !PointerRaycaster::RaycastUI(position).empty();
}

// Forgets presses without sending up or end-drag events. The component list stays, as constructors
// and destructors maintain it.
void EventSystem::Reset() { S().pointers.clear(); }

}  // namespace engine
