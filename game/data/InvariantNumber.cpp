/*
 * Turns table text into numbers and back without asking the locale. Both parsers trim white space,
 * take off one sign, check the characters themselves and leave the conversion to std::from_chars,
 * which has to consume the whole text. A text that fails at one of these steps gives none, not a
 * partial number.
 */
#include "game/data/InvariantNumber.h"

#include <charconv>
#include <cstdint>

namespace game {
namespace {
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Takes one leading '+' or '-' off `s`; whether it was '-'.
bool TakeSign(std::string_view& s) {
    if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
    bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
}
}  // namespace

std::optional<int> InvariantNumber::ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = TakeSign(s);
    if (s.empty()) return std::nullopt;
    // from_chars takes a minus of its own, so without this check "+-5" would pass as -5.
    for (char c : s)
        if (!IsDigit(c)) return std::nullopt;
    // The sign goes back in front of the digits so that the most negative value still fits.
    std::string digits = negative ? "-" + std::string(s) : std::string(s);
    std::int32_t value = 0;
    // "-2147483648" fits, while "2147483648" comes back out of range and gives none.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = TakeSign(s);
    // from_chars would also read "inf", "nan" or a second minus; the first character rules them
    // out.
    if (s.empty() || (!IsDigit(s.front()) && s.front() != '.')) return std::nullopt;
    // Group separators count only between digits of the whole part: drop them there.
    std::string plain;
    bool digitSeen = false;
    size_t i = 0;
    // "1,234.5" leaves "1234" in `plain` and stops at the point; the next loop appends ".5".
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            digitSeen = true;
            plain.push_back(c);
        } else if (c == ',' && digitSeen) {
            continue;
        } else {
            break;
        }
    }
    for (; i < s.size(); ++i) {
        // Past the whole part a comma is no separator, so "1.5,0" is refused.
        if (s[i] == ',') return std::nullopt;
        plain.push_back(s[i]);
    }
    float value = 0;
    auto [end, ec] =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string InvariantNumber::ToText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace game
