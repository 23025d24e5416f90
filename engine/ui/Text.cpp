#include "engine/ui/Text.h"

#include "engine/data/Fields.h"

namespace engine {
namespace {
// A text is drawn into one texture of its lines; these keep it within a screen's worth at the largest font.
constexpr int kMaxFontSize = 1000;
constexpr float kMaxLineSpacing = 10;
}  // namespace

std::span<const EnumEntry> EnumNames(TextAnchor) {
    static const EnumEntry names[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                      {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return names;
}

void Text::Reflect(Fields<Text>& f) {
    f("text", &Text::text);
    f("fontSize", &Text::fontSize).Range(0, kMaxFontSize);
    f("alignment", &Text::alignment);
    f("lineSpacing", &Text::lineSpacing).Range(-kMaxLineSpacing, kMaxLineSpacing);
}

}  // namespace engine
