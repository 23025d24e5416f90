/*
 * Sends labels to whichever draw list SetTarget last named, through FontCache. The list is
 * borrowed, so the caller must reset the target before destroying it.
 */
#include "engine/render/GUI.h"

#include "engine/render/DrawList.h"
#include "engine/render/FontCache.h"

namespace engine {
namespace {
DrawList*& Target() {
    static DrawList* list = nullptr;
    return list;
}
}  // namespace

void GUI::Label(Rect screenRect, std::string_view text, int size, Color color, TextAnchor alignment) {
    DrawList* list = Target();
    // A fully transparent label is dropped before any text is rendered.
    if (!list || color.a <= 0) return;
    // Bottom left, top left, top right, bottom right, as AddText expects.
    const Vector2 corners[4] = {screenRect.min(),
                                {screenRect.x, screenRect.y + screenRect.height},
                                screenRect.max(),
                                {screenRect.x + screenRect.width, screenRect.y}};
    FontCache::AddText(*list, DrawCommand{}, corners, text, size, 1.f, alignment, color);
}

void GUI::SetTarget(DrawList* list) { Target() = list; }

DrawList* GUI::target() { return Target(); }

}  // namespace engine
