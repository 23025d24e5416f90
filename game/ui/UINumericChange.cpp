/*
 * Animates a number text with a frame task. SetNumber reads the start value back from the text,
 * replaces a running count and keeps the goal in m_target, from which OnDisable finishes a count
 * that is cut short.
 */
#include "game/ui/UINumericChange.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

namespace {
// The integer the text shows; 0 when it holds none.
int Parse(const std::string& text) {
    // from_chars leaves value untouched when the text starts with no number or the number
    // overflows int, so both cases give 0.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
}  // namespace

void UINumericChange::Reflect(Fields<UINumericChange>& f) {
    f("textField", &UINumericChange::textField);
    f.Method("SetNumber", &UINumericChange::SetNumber);
}

void UINumericChange::Awake() { textField = GetComponent<Text>(); }

void UINumericChange::OnDisable() {
    if (!ShowTotalScore) return;
    StopTask(ShowTotalScore);
    ShowTotalScore = {};
    Show(m_target);
}

void UINumericChange::SetNumber(int number) {
    if (!textField) {
        textField = GetComponent<Text>();
        Show(0);
    }
    if (gameObject()->activeInHierarchy()) {
        const int current = textField ? Parse(textField->text) : 0;
        if (number == current) return;
        if (ShowTotalScore) StopTask(ShowTotalScore);
        m_target = number;
        ShowTotalScore = StartTask(ShowScore(current, number));
    } else {
        Show(number);
    }
}

FrameTask UINumericChange::ShowScore(int current, int number) {
    // The weight is the elapsed time itself: the count covers the first fifth, then jumps to the end.
    float t = 0;
    while (true) {
        // From 0 to 100 this shows 0, 1, 3, 4, 6 and so on up to 19, then the jump to 100. The
        // product is taken in double because a float would round differences above 2^24.
        Show(static_cast<int>(current + static_cast<double>(number - current) * t));
        t += kStep;
        if (t > kEnd) {
            Show(number);
            ShowTotalScore = {};
            co_return;
        }
        co_await Seconds{kStep};
    }
}

void UINumericChange::Show(int value) {
    if (textField) textField->text = std::to_string(value);
}

}  // namespace game
