#pragma once
// Immediate drawing for OnGUI: labels added to the frame after the scene, in screen pixels.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class DrawList;

class GUI {
  public:
    /// Draws `text` `size` pixels high placed by `alignment` in `screenRect` (pixels, origin bottom left).
    /// Only while the player runs OnGUI with a renderer; otherwise it does nothing.
    static void Label(Rect screenRect, std::string_view text, int size, Color color = Color::white(),
                      TextAnchor alignment = TextAnchor::UpperLeft);
    /// The list labels go to (the player sets it around OnGUI); nullptr drops them.
    static void SetTarget(DrawList* list);
    static DrawList* target();
};

}  // namespace engine
