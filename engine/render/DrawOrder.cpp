/*
 * Walks the active objects of the loaded scenes depth first, giving each drawable a key of sorting
 * order, unit and sequence number, then sorts by that key and hands out the items. Units are
 * numbered as the walk meets them, so equal sorting orders fall back to hierarchy order.
 * UIGraphics runs the same collection and keeps the items that have a canvas.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Graphic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// An item with what it sorts by: its sorting order, then its unit (a root canvas, or one world renderer)
// in hierarchy order, then its place within the unit.
struct Keyed {
    int sortingOrder;
    int unit;
    int seq;
    DrawItem item;
};

struct Walker {
    std::vector<Keyed>& out;
    int units = 0;

    // `canvasUnit`: the root canvas's unit, -1 outside canvases, -2 under a disabled canvas.
    void Visit(GameObject* go, int canvasUnit, Canvas* canvas) {
        if (!go->activeSelf()) return;
        // Looked up only while no canvas is above, so a nested canvas starts no unit and its own
        // sortingOrder is not used.
        if (canvasUnit == -1) {
            if (auto* c = go->GetComponent<Canvas>()) {
                if (c->isActiveAndEnabled()) {
                    canvas = c;
                    canvasUnit = units++;
                } else {
                    // Stops the search for canvases further down, so UI graphics in this subtree
                    // are dropped even under an enabled nested canvas; world renderers there are
                    // still added.
                    canvasUnit = -2;
                }
            }
        }
        for (auto& owned : go->components()) {
            Component* comp = owned.get();
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (!g->isUI())
                    AddWorld(comp, g);
                else if (canvasUnit >= 0)
                    Add(canvas->sortingOrder, canvasUnit, {comp, g, canvas, canvas->sortingOrder});
            } else if (dynamic_cast<MeshRenderer*>(comp)) {
                AddWorld(comp, nullptr);
            }
        }
        for (int i = 0; i < go->childCount(); ++i) Visit(go->GetChild(i), canvasUnit, canvas);
    }

    void AddWorld(Component* comp, Graphic* g) {
        int order = 0;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp))
            order = sr->sortingOrder;
        else if (auto* mr = dynamic_cast<MeshRenderer*>(comp))
            order = mr->sortingOrder;
        // A world renderer takes a fresh unit even inside a canvas. With equal orders, image A, a
        // sprite and image B under canvas unit 0 get units 0, 1, 0, so they draw as A, B, sprite.
        Add(order, units++, {comp, g, nullptr, order});
    }

    void Add(int order, int unit, DrawItem item) {
        // The sequence number is unique within a collection, so no two keys tie and std::sort,
        // which is not stable, still gives a fixed order.
        out.push_back({order, unit, static_cast<int>(out.size()), item});
    }
};

}  // namespace

void DrawOrder::Collect(std::vector<DrawItem>& out) {
    // Kept between frames so that collecting allocates nothing once the scene is steady.
    static std::vector<Keyed> keyed;
    keyed.clear();
    Walker w{keyed};
    for (auto& scene : SceneManager::loadedScenes()) {
        if (!scene->isLoaded()) continue;
        for (int i = 0; i < scene->rootCount(); ++i) w.Visit(scene->GetRoot(i), -1, nullptr);
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.unit != b.unit) return a.unit < b.unit;
        return a.seq < b.seq;
    });
    // Cleared only here, so whatever the caller's vector held is replaced, not added to.
    out.clear();
    for (auto& k : keyed) out.push_back(k.item);
}

std::vector<DrawItem> DrawOrder::Collect() {
    std::vector<DrawItem> out;
    Collect(out);
    return out;
}

std::vector<Graphic*> DrawOrder::UIGraphics() {
    std::vector<Graphic*> out;
    for (const DrawItem& item : Collect())
        if (item.canvas) out.push_back(item.graphic);
    return out;
}

}  // namespace engine
