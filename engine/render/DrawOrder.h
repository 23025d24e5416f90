#pragma once
// The one order in which things are drawn, shared by the draw list and pointer hit tests (which walk it
// backwards: topmost first). Units are root canvases and world renderers (SpriteRenderer, MeshRenderer);
// they sort by sortingOrder, equal orders keeping hierarchy order: loaded scenes in order, then depth
// first, parent before children, siblings in order. A canvas's graphics stay together in hierarchy order
// and take the canvas's sortingOrder (nested canvases belong to their root canvas). Only enabled
// components on active objects of loaded scenes take part; UI graphics need an enabled canvas above them.
#include <vector>

namespace engine {

class Canvas;
class Component;
class Graphic;

struct DrawItem {
    /// The Graphic (Image, Text, SpriteRenderer) or MeshRenderer to draw.
    Component* component = nullptr;
    /// The same as a Graphic, or nullptr for a MeshRenderer.
    Graphic* graphic = nullptr;
    /// The root canvas of a UI graphic, or nullptr for a world renderer.
    Canvas* canvas = nullptr;
    /// The order it sorted by (its canvas's for UI graphics).
    int sortingOrder = 0;
};

class DrawOrder {
  public:
    /// Everything to draw this frame, first drawn first.
    static std::vector<DrawItem> Collect();
    /// The same into `out`, reusing its storage (the draw loop calls this every frame).
    static void Collect(std::vector<DrawItem>& out);
    /// The UI graphics only, first drawn first.
    static std::vector<Graphic*> UIGraphics();
};

}  // namespace engine
