#pragma once
// A listener of the input chain: a function taking an event and returning true when it consumed it.
// Copies share one identity, so the holder removes a listener with the handle it added.
#include <functional>
#include <memory>

#include "game/input/InputInfo.h"

namespace game {

class InputListener {
  public:
    using Function = std::function<bool(const InputInfo&)>;

    /// No listener.
    InputListener() = default;
    /// A listener calling `function` (an empty function gives no listener).
    InputListener(Function function);  // NOLINT(google-explicit-constructor): listeners read like functions

    /// Calls the function; false when there is none.
    bool operator()(const InputInfo& info) const;
    /// Whether there is a function to call.
    explicit operator bool() const { return m_function != nullptr; }
    /// True for copies of the same listener.
    bool operator==(const InputListener& other) const { return m_function == other.m_function; }

  private:
    std::shared_ptr<const Function> m_function;
};

}  // namespace game
