/*
 * Checks the feedback a draggable thing gives while it is held: its picture grows, a shadow
 * appears under it, and both go back when it is let go. The tests build several kinds of
 * draggable, press them with the simulated pointer and let some frames pass for the change to
 * finish. Throughout, the picture's draw scale is kept apart from the transform's scale, which the
 * lift must leave alone.
 */
#include "game/input/PressLift.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/stage/ToolTouch.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kRest{600, 540};
constexpr Vector2 kLetGo{1500, 900};

class PressLiftTest : public ToolFixture {
  protected:
    // Puts the thing at kRest under a full-screen parent. The component and its target are set up
    // before SetActive, and one frame runs before returning, so the caller can press at once.
    GameObject* Draggable(const std::function<void(GameObject*)>& make) {
        GameObject* parent = Rect("Tools", kCentre, {1920, 1080});
        GameObject* go = Piece("Thing", kRest, {100, 100}, parent);
        make(go);
        go->SetActive(true);
        player.Step();
        return go;
    }
    // Scale reads the transform, which children and physics share, and Drawn reads the image's own
    // factor. A lift must change the second and not the first.
    static float Scale(GameObject* go) { return go->transform()->localScale().x; }
    static float Drawn(GameObject* go) { return go->GetComponent<engine::Image>()->drawScale; }
};

// Every kind of thing the child drags answers the press itself, with no movement at all.
TEST_F(PressLiftTest, LiftsAtThePressBeforeAnyDragAndSettlesWhenLetGo) {
    const std::function<void(GameObject*)> kinds[] = {
        [](GameObject* go) { go->AddComponent<ToolTouch>(); },
        [](GameObject* go) { go->AddComponent<TouchToPoint>()->target = GameObject::Create("Target"); },
        [](GameObject* go) { go->AddComponent<TouchToCollision>()->target = GameObject::Create("Target"); },
        [](GameObject* go) { go->AddComponent<TouchToPoints>(); },
    };
    for (const auto& make : kinds) {
        GameObject* go = Draggable(make);
        // None of the makers above adds a PressLift by name, yet each kind must end up with one.
        auto* lift = go->GetComponent<PressLift>();
        ASSERT_TRUE(lift);
        const Vector3 at = go->transform()->position();
        player.Press(kRest);
        // Six frames are enough for the growth to reach its full size, and as many are given below
        // for settling.
        player.Step(6);
        EXPECT_NEAR(Drawn(go), lift->liftScale, 1e-4f) << "bigger while held, before any drag";
        EXPECT_EQ(Scale(go), 1) << "only the picture: the physics and the working parts stay";
        EXPECT_TRUE(Near(go->transform()->position(), at)) << "a press alone does not move it";
        GameObject* shadow = lift->shadowObject();
        ASSERT_TRUE(shadow && shadow->activeInHierarchy()) << "a shadow under it";
        EXPECT_EQ(shadow->parent(), go->parent());
        // Siblings are drawn in index order, so the shadow must sit exactly one place before the
        // thing.
        EXPECT_EQ(shadow->transform()->GetSiblingIndex(), go->transform()->GetSiblingIndex() - 1)
            << "drawn just before it, so under it";
        EXPECT_LT(shadow->transform()->position().y, at.y);

        Lift();
        player.Step(6);
        EXPECT_EQ(Drawn(go), 1) << "settled";
        EXPECT_FALSE(shadow->activeSelf());
        // The next kind is built at the same spot, so this one is switched off with its parent and
        // cannot take the next press.
        go->parent()->SetActive(false);
    }
}

TEST_F(PressLiftTest, AToolStaysWhereItIsLetGo) {
    GameObject* go = Draggable([](GameObject* g) { g->AddComponent<ToolTouch>(); });
    Carry(kRest, kLetGo);
    // Still enlarged at the end of the carry, so dragging does not end the lift.
    EXPECT_GT(Drawn(go), 1.1f);
    Lift();
    player.Step(10);
    // It neither springs back to kRest nor is shifted by the picture settling.
    EXPECT_TRUE(Near(go->transform()->position(), World(kLetGo)));
    EXPECT_EQ(Drawn(go), 1);
}

// An event that writes the thing's whole scale every frame keeps it: the lift is the picture's alone.
TEST_F(PressLiftTest, TheScaleItsEventGivesItStaysItsOwn) {
    GameObject* go = Draggable([](GameObject* g) {
        // Set before the component is added, so the component meets the thing already at scale 2.
        g->transform()->SetLocalScale({2, 2, 1});
        g->AddComponent<TouchToPoints>();
    });
    player.Press(kRest);
    player.Step(30);
    EXPECT_EQ(Scale(go), 2);
    // 1.12 and not 2.24: the draw scale is a factor of its own and does not take in the
    // transform's 2.
    EXPECT_NEAR(Drawn(go), 1.12f, 1e-4f);
    Lift();
    player.Step(6);
    EXPECT_EQ(Scale(go), 2);
    EXPECT_EQ(Drawn(go), 1);
}

}  // namespace
}  // namespace game::tool_test
