/*
 * Sends taps through an InputManagerBase and checks which listeners hear them and which core the
 * manager picks for the platform. Events come from the core and pass through the listeners by
 * their InputOrder, not by when they were added, until one answers true. A tap is one down and one
 * up, so a listener that hears it logs two events; the expected counts below rest on that. The
 * core test stands outside the fixture because it has to set the platform before the player and
 * the manager exist.
 */
#include "game/input/InputManagerBase.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/input/InputMouse.h"
#include "game/input/InputTouch2Player.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::RuntimePlatform;
using E = InputEvent;

// Members are initialised in declaration order, so the player exists before the manager's object
// is created.
class InputManagerBaseTest : public testing::Test {
  protected:
    engine::Player player;
    InputManagerBase* manager = engine::GameObject::Create("Input")->AddComponent<InputManagerBase>();
    EventLog first, second;
};

TEST_F(InputManagerBaseTest, TheFirstOrderHearsFirstAndMayStopTheChain) {
    struct Case {
        bool firstConsumes;
        size_t secondHears;
    };
    for (Case c : {Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(c.firstConsumes);
        // Needed on each pass: an order that is already taken keeps its old listener, so without
        // the reset the new ones would be ignored. It also drops the previous pass's lambdas,
        // which refer to an `order` that no longer exists.
        manager->Reset();
        first.events.clear();
        second.events.clear();
        std::vector<std::string> order;
        // game2 registers first; game1 still runs before it.
        manager->AddEventListener(InputListener([&](const InputInfo&) {
                                      order.push_back("game2");
                                      return false;
                                  }),
                                  InputOrder::game2);
        manager->AddEventListener(InputListener([&, c](const InputInfo& info) {
                                      order.push_back("game1");
                                      first.events.push_back(info);
                                      return c.firstConsumes;
                                  }),
                                  InputOrder::game1);
        player.Tap({200, 300});
        EXPECT_EQ(first.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch1Up}));
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), "game1");
        // The first listener always adds two entries, for the down and the up. The second adds two
        // more or none, so the total is 4 or 2.
        EXPECT_EQ(order.size(), 2 + c.secondHears);
    }
}

TEST_F(InputManagerBaseTest, ATakenOrderKeepsItsFirstListener) {
    manager->AddEventListener(first.Listener(), InputOrder::game1);
    // The second listener for a taken order is dropped; it neither replaces the first nor lines up
    // behind it.
    manager->AddEventListener(second.Listener(), InputOrder::game1);
    player.Tap({200, 300});
    EXPECT_EQ(first.events.size(), 2u);
    EXPECT_TRUE(second.events.empty());
}

TEST_F(InputManagerBaseTest, ListenersGoByHandleByOrderOrAllAtOnce) {
    struct Case {
        const char* what;
        void (*remove)(InputManagerBase&, const InputListener& firstListener);
        size_t firstHears, secondHears;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. The
    // second entry removes a listener that was never registered, which must leave both others in
    // place.
    const Case cases[] = {
        {"by handle", [](InputManagerBase& m, const InputListener& l) { m.RemoveEventListener(l); }, 0, 2},
        {"a copy of another",
         [](InputManagerBase& m, const InputListener&) {
             m.RemoveEventListener(InputListener([](const InputInfo&) { return false; }));
         },
         2, 2},
        {"by order",
         [](InputManagerBase& m, const InputListener&) { m.RemoveEventListener(InputOrder::game2); }, 2, 0},
        {"reset", [](InputManagerBase& m, const InputListener&) { m.Reset(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->Reset();
        first.events.clear();
        second.events.clear();
        // Kept in a variable because removal by handle needs the same listener that was added. The
        // second one is only ever removed by order or by reset, so a temporary will do.
        InputListener firstListener = first.Listener();
        manager->AddEventListener(firstListener, InputOrder::game1);
        manager->AddEventListener(second.Listener(), InputOrder::game2);
        c.remove(*manager, firstListener);
        player.Tap({200, 300});
        EXPECT_EQ(first.events.size(), c.firstHears);
        EXPECT_EQ(second.events.size(), c.secondHears);
    }
}

TEST_F(InputManagerBaseTest, DisablingMutesTheChainWithoutUnregistering) {
    manager->AddEventListener(first.Listener(), InputOrder::game1);
    manager->SetEnable(false);
    player.Tap({200, 300});
    EXPECT_TRUE(first.events.empty());
    manager->SetEnable(true);
    player.Tap({200, 300});
    // Two and not four: the tap made while disabled is lost, not held back for later. The listener
    // was not added again, so its registration outlived the pause.
    EXPECT_EQ(first.events.size(), 2u);
}

TEST(InputManagerBaseCoreTest, TheDeviceChoosesTheCore) {
    struct Case {
        RuntimePlatform platform;
        bool mouse;
    };
    for (Case c : {Case{RuntimePlatform::WindowsPlayer, true}, Case{RuntimePlatform::LinuxPlayer, true},
                   Case{RuntimePlatform::Android, false}, Case{RuntimePlatform::IPhonePlayer, false}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Declared before the player, so it is destroyed after it and the saved platform comes
        // back only once the player is gone.
        PlatformScope platform(c.platform);
        engine::Player player;
        auto* manager = engine::GameObject::Create("Input")->AddComponent<InputManagerBase>();
        // Set before the first frame, so that the value is there for the core to take over.
        manager->divideMode = 1;
        player.Step();
        ASSERT_TRUE(manager->inputCore);
        EXPECT_EQ(manager->inputCore->gameObject(), manager->gameObject());
        EXPECT_EQ(manager->inputCore->inputManager.get(), manager);
        EXPECT_EQ(dynamic_cast<InputMouse*>(manager->inputCore.get()) != nullptr, c.mouse);
        // The cast gives null for a core of another kind, so divideMode is compared only where the
        // core has one to copy into.
        if (auto* touch = dynamic_cast<InputTouch2Player*>(manager->inputCore.get())) {
            EXPECT_EQ(touch->divideMode, 1) << "copied from the manager";
        }
    }
}

}  // namespace
}  // namespace game::input_test
