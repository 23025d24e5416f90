#pragma once
// Text as textures: strings rendered once per size with the game's font, white on clear, and tinted by the
// vertex colour when drawn.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"

namespace engine {

class DrawList;
struct DrawCommand;
class Texture2D;

class FontCache {
  public:
    /// `text` rendered `pixelSize` pixels per em, lines split at "\n", `lineSpacing` font lines apart and
    /// aligned left (0), centred (1) or right (2); cached per text and look. nullptr for empty text or
    /// when there is no font (logged once).
    static const Texture2D* Get(std::string_view text, int pixelSize, float lineSpacing, int lineAlign);
    /// Appends `text` placed by `anchor` in the quad `corners` (screen pixels: bottom left, top left, top
    /// right, bottom right) at its rendered size; it may overflow the quad.
    static void AddText(DrawList& list, const DrawCommand& state, const Vector2 corners[4],
                        std::string_view text, int pixelSize, float lineSpacing, TextAnchor anchor,
                        Color color);
    /// Counts a frame; strings unused for a few seconds are dropped (the drawer calls it once a frame).
    static void EndFrame();
    /// Forgets every string (end of a run).
    static void Clear();
    /// Strings held now.
    static int cachedCount();
};

}  // namespace engine
