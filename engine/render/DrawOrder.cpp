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

struct Unit {
    int sortingOrder = 0;
    std::vector<DrawItem> items;
};

struct Walker {
    std::vector<Unit> units;

    // `canvasUnit`: index of the root canvas's unit, -1 outside canvases, -2 under a disabled canvas.
    void Visit(GameObject* go, int canvasUnit, Canvas* canvas) {
        if (!go->activeSelf()) return;
        if (canvasUnit == -1) {
            if (auto* c = go->GetComponent<Canvas>()) {
                if (c->isActiveAndEnabled()) {
                    canvas = c;
                    canvasUnit = static_cast<int>(units.size());
                    units.push_back({c->sortingOrder, {}});
                } else {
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
                    units[static_cast<size_t>(canvasUnit)].items.push_back(
                        {comp, g, canvas, canvas->sortingOrder});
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
        units.push_back({order, {{comp, g, nullptr, order}}});
    }
};

}  // namespace

std::vector<DrawItem> DrawOrder::Collect() {
    Walker w;
    for (auto& scene : SceneManager::loadedScenes()) {
        if (!scene->isLoaded()) continue;
        for (int i = 0; i < scene->rootCount(); ++i) w.Visit(scene->GetRoot(i), -1, nullptr);
    }
    std::stable_sort(w.units.begin(), w.units.end(),
                     [](const Unit& a, const Unit& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> out;
    for (auto& u : w.units) out.insert(out.end(), u.items.begin(), u.items.end());
    return out;
}

std::vector<Graphic*> DrawOrder::UIGraphics() {
    std::vector<Graphic*> out;
    for (const DrawItem& item : Collect())
        if (item.canvas) out.push_back(item.graphic);
    return out;
}

}  // namespace engine
