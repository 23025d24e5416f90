#pragma once
// Number text in the invariant format (decimal point '.', group separator ','), whatever the device's
// locale says, so every device reads the packaged tables alike.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class InvariantNumber {
  public:
    /// A 32-bit signed integer: optional surrounding white space and one leading sign, then digits only.
    static std::optional<int> ParseInt(std::string_view text);
    /// A 32-bit float: optional surrounding white space and a leading sign, digits with ',' group
    /// separators before the decimal point, an optional decimal point and exponent. None when the text
    /// is anything else or lies beyond the float range.
    static std::optional<float> ParseFloat(std::string_view text);
    /// The shortest text that reads back to the same float ("1.5", "1000", "2.1474836e+09").
    static std::string ToText(float value);
};

}  // namespace game
