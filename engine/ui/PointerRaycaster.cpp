/*
 * Turns a screen point into a list of hits, topmost first. Each graphic is tested in its own local
 * space after the point has gone through its canvas's camera to the world. RaycastAll puts the UI
 * hits first and appends the colliders found through the main camera, so a caller that takes the
 * first entry gets the top object.
 */
#include "engine/ui/PointerRaycaster.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Graphic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

Vector3 WorldPoint(const Graphic& g, Vector2 screen) {
    Canvas* canvas = g.canvas();
    return Camera::ScreenToWorld(canvas ? canvas->camera() : Camera::main(), Vector3(screen));
}

bool RectContains(const RectTransform& rt, Vector3 world) {
    return rt.rect().Contains(Vector2(rt.InverseTransformPoint(world)));
}

// An enabled SpriteRenderer decides before a MeshRenderer; an object with neither sorts as 0,
// above negative orders.
int RendererOrder(const GameObject* go) {
    if (auto* sr = go->GetComponent<SpriteRenderer>(); sr && sr->isActiveAndEnabled())
        return sr->sortingOrder;
    if (auto* mr = go->GetComponent<MeshRenderer>(); mr && mr->isActiveAndEnabled()) return mr->sortingOrder;
    return 0;
}

}  // namespace

bool PointerRaycaster::Contains(const Graphic& graphic, Vector2 screen) {
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return false;
    Vector3 world = WorldPoint(graphic, screen);
    if (!RectContains(*rt, world)) return false;
    for (GameObject* go = graphic.gameObject()->parent(); go; go = go->parent()) {
        auto* scroll = go->GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled()) continue;
        RectTransform* view = scroll->viewRect();
        // Only graphics below the viewport are clipped by it. The viewport's own graphic has
        // passed its own test already, and one beside it under the same ScrollRect stays hittable
        // outside the window.
        if (view && rt != view && rt->IsChildOf(view) && !RectContains(*view, world)) return false;
    }
    return true;
}

std::vector<RaycastResult> PointerRaycaster::RaycastUI(Vector2 screen) {
    std::vector<RaycastResult> hits;
    auto graphics = DrawOrder::UIGraphics();
    // What is drawn last lies on top, hence the reverse walk.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !Contains(*g, screen)) continue;
        hits.push_back({g->gameObject(), WorldPoint(*g, screen), true});
    }
    return hits;
}

std::vector<RaycastResult> PointerRaycaster::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits = RaycastUI(screen);
    Vector3 world = Camera::ScreenToWorld(Camera::main(), Vector3(screen));
    std::vector<Collider2D*> colliders = Physics2D::OverlapPointAll(Vector2(world));
    // The sort must be stable: colliders of equal order keep the sequence Physics2D gave them.
    std::stable_sort(colliders.begin(), colliders.end(), [](Collider2D* a, Collider2D* b) {
        return RendererOrder(a->gameObject()) > RendererOrder(b->gameObject());
    });
    for (Collider2D* c : colliders) hits.push_back({c->gameObject(), world, false});
    return hits;
}

}  // namespace engine
