#pragma once
// Shared pieces of the input chain tests: a player, an event log that a core or a listener writes into,
// and a switch to the desktop platform for the mouse core.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/system/Application.h"
#include "game/input/InputInfo.h"
#include "game/input/InputListener.h"

namespace game::input_test {

/// Every event a core reported or a listener heard, in order.
struct EventLog {
    std::vector<InputInfo> events;

    /// A core's report callback writing here.
    Callback1<InputInfo> Report() {
        return [this](InputInfo info) { events.push_back(info); };
    }
    /// A listener writing here and answering `consume`.
    InputListener Listener(bool consume = false) {
        return InputListener([this, consume](const InputInfo& info) {
            events.push_back(info);
            return consume;
        });
    }
    std::vector<InputEvent> Kinds() const {
        std::vector<InputEvent> out;
        for (const InputInfo& e : events) out.push_back(e.inputEvent);
        return out;
    }
};

inline testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected) {
    if (std::abs(actual.x - expected.x) < 1e-4f && std::abs(actual.y - expected.y) < 1e-4f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

/// Runs on `platform` while it lives, then back to the headless player's.
class PlatformScope {
  public:
    explicit PlatformScope(engine::RuntimePlatform platform) : m_saved(engine::Application::platform()) {
        engine::Application::SetPlatform(platform);
    }
    ~PlatformScope() { engine::Application::SetPlatform(m_saved); }
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;

  private:
    engine::RuntimePlatform m_saved;
};

/// A core of kind `Core` on its own object, reporting into `log`; `setup` runs before its first frame.
template <class Core, class Setup>
Core* MakeCore(EventLog& log, Setup setup) {
    auto* core = engine::GameObject::Create("Input")->AddComponent<Core>();
    core->Initialize(nullptr, log.Report());
    setup(*core);
    return core;
}

}  // namespace game::input_test
