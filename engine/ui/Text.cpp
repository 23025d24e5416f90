#include "engine/ui/Text.h"

#include "engine/data/Fields.h"

namespace engine {

std::span<const EnumEntry> EnumNames(TextAnchor) {
    static const EnumEntry names[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                      {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    return names;
}

void Text::Reflect(Fields<Text>& f) {
    f("text", &Text::text);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
    f("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine
