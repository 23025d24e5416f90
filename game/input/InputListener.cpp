/*
 * Wraps a non-empty function in a shared pointer, whose address is the identity that copies
 * compare.
 */
#include "game/input/InputListener.h"

namespace game {

InputListener::InputListener(Function function) {
    if (function) m_function = std::make_shared<const Function>(std::move(function));
}

bool InputListener::operator()(const InputInfo& info) const { return m_function && (*m_function)(info); }

}  // namespace game
