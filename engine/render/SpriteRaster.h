#pragma once
// Turns sprites into textures: an SVG is rasterised at about the size it is shown on screen (in size steps,
// so a sprite is not rasterised again every frame; or, asked for, at the very size it rests at), a PNG is
// read once at its own size; a sprite made from a texture is that texture.
#include <memory>

#include "engine/core/Vector.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteRaster {
  public:
    /// The sprite's picture for drawing it `pixels` big on screen, made on first use and cached per sprite
    /// and size step; nullptr when the file cannot be read (logged once).
    static const Texture2D* Get(const std::shared_ptr<Sprite>& sprite, Vector2 pixels);
    /// A rectangle of a picture in its pixels at the size it is shown, from its top left.
    struct Part {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Part&) const = default;
    };
    /// As Get, for a picture of which only `shown` is on screen (none: all of it): made at its shown size,
    /// only that part of it, while the sprite rests there and has not moved since it came into view.
    /// Otherwise `shown` becomes none and the picture is all of it.
    static const Texture2D* Get(const std::shared_ptr<Sprite>& sprite, Vector2 pixels, Part& shown);
    /// From here to EndGathering, Get makes nothing: it notes what it lacks and returns nullptr for it.
    static void BeginGathering();
    /// Makes what Get noted since BeginGathering, all at once on threads of their own; false when nothing
    /// was lacking (a frame's draw list built while gathering is complete then).
    static bool EndGathering();
    /// On: an SVG shown at one size for a few frames (or from its first frame) is made at exactly that size,
    /// in whole pixels, and its other sizes go; while it grows or shrinks it goes through the size steps.
    /// For a renderer that scales pictures slowly (it then draws them as they are).
    static void MakeAtShownSize(bool on);
    /// The size step of a side shown `pixels` long: rounded up to a multiple of 16, coarser for big sides.
    static int SizeStep(float pixels);
    /// Counts a frame; textures unused for a few seconds are dropped (the drawer calls it once a frame).
    static void EndFrame();
    /// Forgets every texture (end of a run).
    static void Clear();
    /// Textures held now.
    static int cachedCount();
};

}  // namespace engine
