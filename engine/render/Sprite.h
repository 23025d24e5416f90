#pragma once
// An image asset: an SVG or PNG file under the content folder and how it maps to world units; or, made at
// run time, a texture drawn by code.
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture2D;

class Sprite {
  public:
    /// Loads `contentPath` (.svg or .png), cached by path. A missing, escaping, unknown or unreadable file
    /// gives nullptr and sets `*error` to a line naming the path (logged instead when `error` is null).
    static std::shared_ptr<Sprite> Load(const std::string& contentPath, std::string* error);
    /// Forgets the cached sprites (end of a run).
    static void ClearCache();
    /// A sprite that shows `texture` whole over `rect`'s size, placed by `pivot`; its writers change the
    /// pixels and call Apply, and every renderer showing it follows.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100);

    /// The content-relative path it was loaded from.
    std::string path;
    /// The file's stem ("item_01" for "resources/Deco/Icon/item_01.svg").
    std::string name;
    /// Where the file is on disk.
    std::string fullPath;
    /// The natural size in pixels at (0, 0).
    Rect rect;
    /// The point placed at the object's position, as a fraction of the rect.
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels per world unit.
    float pixelsPerUnit = 100;
    /// What a sprite made by Create shows instead of a file.
    std::shared_ptr<Texture2D> texture;

    /// The size in world units.
    Vector2 worldSize() const { return rect.size() / pixelsPerUnit; }
    /// The box in the object's local world units, placed by the pivot.
    Bounds bounds() const;

    /// The natural size of an SVG text (width/height attributes, or the viewBox); false when it has none.
    static bool ReadSvgSize(const std::string& text, Vector2& size);
    /// The size in a PNG file's header; false when the bytes are not a PNG.
    static bool ReadPngSize(const std::string& bytes, Vector2& size);
};

}  // namespace engine
