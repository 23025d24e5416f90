// The parents' gate: a button held for its time while the ring fills acts once; a child's tap, or a hold
// let go too soon, does nothing. With the setting off a tap acts at once.
#include "game/ui/UIParentalGate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/system/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "support/TempDir.h"

namespace game {
namespace {
using engine::GameObject;

// Drives the gate with real presses on the player's screen, so the button needs a canvas, a size
// and an image to be hit.
class UIParentalGateTest : public testing::Test {
  protected:
    static constexpr engine::Vector2 kCentre{960, 540};

    // The settings are shared by the whole process. Resetting before and after keeps a gate
    // setting from leaking between tests.
    UIParentalGateTest() { engine::Settings::Reset(); }
    ~UIParentalGateTest() override { engine::Settings::Reset(); }

    // The gated button at the centre of the screen, with its ring; the setting as given.
    void Make(bool gateOn) {
        const auto dir = test::FreshTempDir("meadow-gate");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(dir / "settings.yaml") << "parentalGate: " << (gateOn ? "true" : "false") << "\n";
        // A fatal assertion needs a function returning void, so this isn't in the constructor, and
        // callers wrap the call to stop when it fails.
        ASSERT_TRUE(engine::Settings::Load(dir / "settings.yaml"));
        std::filesystem::remove_all(dir);
        RegisterTypes();
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        GameObject* button = GameObject::Create("Privacy", canvas, true);
        button->SetActive(false);
        static_cast<engine::RectTransform*>(button->transform())->sizeDelta = {150, 150};
        button->AddComponent<engine::Image>();
        ring = GameObject::Create("Ring", button, true)->AddComponent<engine::Image>();
        // The ring lies on the button, so it is left out of hit tests and the press lands on the
        // button's own image.
        ring->raycastTarget = false;
        ring->type = engine::Image::Type::Filled;
        gate = button->AddComponent<UIParentalGate>();
        gate->ring = ring;
        gate->onPassed.AddListener([this] { ++passed; });
        // Activated last, so the gate wakes with its ring and listener in place.
        button->SetActive(true);
        player.Step();
    }
    // Holds the button for `seconds`, then lets go.
    void Hold(float seconds) {
        player.Press(kCentre);
        player.RunSeconds(seconds);
        // Read before the release, since letting go empties the ring.
        ringWhileHeld = ring->fillAmount();
        player.Release();
        player.Step();
    }

    engine::Player player;
    UIParentalGate* gate = nullptr;
    engine::Image* ring = nullptr;
    int passed = 0;
    // No fill is negative, so a value never measured can't pass for an empty ring.
    float ringWhileHeld = -1;
};

TEST_F(UIParentalGateTest, OnlyAFullHoldOpensTheGateAndOnlyOnce) {
    struct Case {
        const char* name;
        float hold;
        int passes;
        float ring;  // while still held
    };
    // The gate takes 3 s: 1.5 / 3 fills half the ring and 2.9 / 3 gives 0.9667. Past 3 s the ring
    // is empty again though still held, and 6.5 s, more than twice the time, must still count
    // once.
    const Case cases[] = {
        {"a tap", 0, 0, 0},
        {"half the time", 1.5f, 0, 0.5f},
        {"just short", 2.9f, 0, 0.9667f},
        {"the full time", 3.05f, 1, 0},
        {"held on after it opened", 6.5f, 1, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Make(true));
    ASSERT_TRUE(gate->gateOn());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0) << "empty until held";
    for (const Case& c : cases) {
        // One gate serves all the cases, so the count starts again for each; a gate left stuck by
        // one case would fail the next.
        passed = 0;
        Hold(c.hold);
        EXPECT_EQ(passed, c.passes) << c.name;
        // The tolerance of 0.02 is 0.06 s of holding, room for the time being counted in whole
        // frames.
        EXPECT_NEAR(ringWhileHeld, c.ring, 0.02f) << c.name;
        EXPECT_FLOAT_EQ(ring->fillAmount(), 0) << c.name << ": let go, the ring empties";
    }
}

TEST_F(UIParentalGateTest, TwoShortHoldsDoNotAddUp) {
    ASSERT_NO_FATAL_FAILURE(Make(true));
    // Together the holds last 4 s, more than the 3 s needed, so the gate would open if it kept the
    // time of the first.
    Hold(2);
    Hold(2);
    EXPECT_EQ(passed, 0);
}

TEST_F(UIParentalGateTest, WithTheSettingOffATapActsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Make(false));
    EXPECT_FALSE(gate->gateOn());
    player.Tap(kCentre);
    EXPECT_EQ(passed, 1);
    // The count isn't reset here: the tap made it 1 and this hold, longer than the gate's time,
    // makes it 2.
    Hold(4);
    EXPECT_EQ(passed, 2) << "a long press is a tap too";
    EXPECT_FLOAT_EQ(ringWhileHeld, 0) << "no ring without the gate";
}

}  // namespace
}  // namespace game
