#pragma once
// A UI graphic that shows a line or block of text in its rectangle.
#include <span>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Graphic.h"

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const EnumEntry> EnumNames(TextAnchor);

class Text : public Graphic {
  public:
    /// What it shows (UTF-8; "\n" breaks lines).
    std::string text;
    /// Glyph height in UI units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Line height as a multiple of the font's.
    float lineSpacing = 1;

    static void Reflect(Fields<Text>& f);
};

}  // namespace engine
