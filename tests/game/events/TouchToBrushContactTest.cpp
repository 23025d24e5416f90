/*
 * Checks which colliders may paint a brush picture through physics contact, what happens once the
 * circle leaves the trigger box, and when the brush sound plays. The fixture gives the picture a
 * trigger box of chosen size and builds the touching object, which the tests then move while the
 * player steps frames. Results are read from the picture's list of unpainted pixels, from its
 * contact state and from the number of sounds played. The two parameterised fixtures reuse these
 * helpers, with a table of cases for each.
 */
#include <gtest/gtest.h>

#include "game/events/TouchToBrush.h"
#include "game/stage/ToolBrushCollider.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

// A circle of another kind: only the circle collider itself brushes.
class RingCollider : public engine::CircleCollider2D {};

enum class Kind { Circle, Box, Ring };

class TouchToBrushContactTest : public BrushFixture {
  protected:
    // A 10 × 10 unit picture whose trigger box covers only `box` units around its centre.
    TouchToBrush* PictureWithBox(Vector2 box) {
        // 100 pixels over 10 units make 10 pixels per unit, so the point (6.5, 5) lies at pixel
        // (65, 50). The tests below turn positions into pixels this way.
        TouchToBrush* b = Picture(BrushType::Erase, 100, 100);
        b->GetComponent<engine::BoxCollider2D>()->size = box;
        return b;
    }
    // Circle comes from the shared fixture with a radius of 0.5. The other kinds are put on the
    // "Trigger" layer by hand, so that a refusal to paint comes from the collider's type and not
    // from the layer.
    GameObject* Toucher(Kind kind, Vector3 at) {
        if (kind == Kind::Circle) return Circle(at, 0.5f)->gameObject();
        GameObject* go = GameObject::Create("Toucher");
        go->layer = engine::Settings::LayerIndex("Trigger");
        go->transform()->SetPosition(at);
        engine::Collider2D* c = nullptr;
        if (kind == Kind::Box) {
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->size = {1, 1};
            c = box;
        } else {
            c = go->AddComponent<RingCollider>();
        }
        c->isTrigger = true;
        return go;
    }
    void MoveTo(GameObject* go, Vector3 at, int frames = 3) {
        go->transform()->SetPosition(at);
        player.Step(frames);
    }
};

TEST_F(TouchToBrushContactTest, TheCircleKeepsPaintingAlongItsPathAfterLeavingTheTriggerArea) {
    TouchToBrush* b = PictureWithBox({2, 2});
    GameObject* brush = Toucher(Kind::Circle, {-3, 5, 0});
    player.Step(2);
    // The 2 × 2 box spans 4 to 6 on both axes, so the circle goes from clear of it to its centre.
    // Pixel (50, 60) is one unit from the contact point, twice the circle's radius.
    MoveTo(brush, {5, 5, 0});
    EXPECT_TRUE(b->collisionStart);
    EXPECT_EQ(b->collision.get(), brush->GetComponent<engine::CircleCollider2D>());
    EXPECT_FALSE(b->pointList.Contains(50, 50));
    EXPECT_TRUE(b->pointList.Contains(50, 60)) << "outside the circle";

    MoveTo(brush, {8, 5, 0});  // off the trigger box, still over the picture
    EXPECT_FALSE(b->collisionStart);
    EXPECT_TRUE(b->collision) << "the circle stays the brush";
    EXPECT_FALSE(b->pointList.Contains(80, 50));
    // Column 65 is at 6.5 units, 1.5 from both stops at 5 and 8, so neither stop's own stamp can
    // reach it with a radius of 0.5. It can only have been taken by a stamp in between.
    EXPECT_FALSE(b->pointList.Contains(65, 50)) << "stamped along the move";
    EXPECT_EQ(Shown(*b, 65, 50), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(b->pointList.Contains(50, 80));
}

struct ToucherCase {
    const char* name;
    Kind kind;
    bool enabled;
    bool paints;
};

class TouchToBrushToucherTest : public TouchToBrushContactTest,
                                public testing::WithParamInterface<ToucherCase> {};

TEST_P(TouchToBrushToucherTest, OnlyACircleColliderStartsTheEnabledEvent) {
    TouchToBrush* b = PictureWithBox({10, 10});
    b->SetEnabled(GetParam().enabled);
    GameObject* toucher = Toucher(GetParam().kind, {-3, 5, 0});
    player.Step(2);
    MoveTo(toucher, {5, 5, 0});
    MoveTo(toucher, {6, 5, 0});
    EXPECT_EQ(b->collisionStart, GetParam().paints);
    // Column 57 is at 5.7 units, within 0.5 of the last stop at 6.
    EXPECT_EQ(!b->pointList.Contains(57, 50), GetParam().paints);
    EXPECT_EQ(b->pointList.Count() < b->totalCount, GetParam().paints);
}

INSTANTIATE_TEST_SUITE_P(Touchers, TouchToBrushToucherTest,
                         testing::Values(ToucherCase{"Circle", Kind::Circle, true, true},
                                         ToucherCase{"Box", Kind::Box, true, false},
                                         ToucherCase{"DerivedCircle", Kind::Ring, true, false},
                                         ToucherCase{"CircleOnADisabledEvent", Kind::Circle, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SoundCase {
    const char* name;
    bool tip;        // the circle is a brush tool's tip
    bool held;       // the child holds the brush down
    float perFrame;  // movement in world units per frame
    bool sounds;
};

class TouchToBrushSoundTest : public TouchToBrushContactTest,
                              public testing::WithParamInterface<SoundCase> {};

// The sound needs all three: a brush tip, a held brush and more than 0.1 units between contacts. A
// creep of 0.02 adds up to 0.4 units over the 20 frames and still stays silent, because the
// distance is not summed up.
TEST_P(TouchToBrushSoundTest, TheHeldBrushSoundsWhileItMovesMoreThanATenthBetweenContacts) {
    TouchToBrush* b = PictureWithBox({10, 10});
    Sound(b->gameObject(), SoundEvent::EventType::touchStay);
    GameObject* brush = Toucher(Kind::Circle, {2, 5, 0});
    if (GetParam().tip) brush->AddComponent<ToolBrushCollider>()->SetPointDown(GetParam().held);
    // The brush at (2, 5) is about 5.4 units from the origin, which counts as a long move, so
    // plays up to here are left out by the snapshot below.
    player.Step(5);  // the first contact measures from the origin
    const int before = Plays();
    const int leftBefore = b->pointList.Count();
    for (int frame = 1; frame <= 20; ++frame) {
        brush->transform()->SetPosition({2 + GetParam().perFrame * static_cast<float>(frame), 5, 0});
        player.Step();
    }
    EXPECT_EQ(Plays() > before, GetParam().sounds) << Plays() - before << " plays";
    if (GetParam().perFrame > 0) {
        EXPECT_LT(b->pointList.Count(), leftBefore) << "it paints all the same";
    }
}

INSTANTIATE_TEST_SUITE_P(Brushes, TouchToBrushSoundTest,
                         testing::Values(SoundCase{"HeldAndMoving", true, true, 0.2f, true},
                                         SoundCase{"Released", true, false, 0.2f, false},
                                         SoundCase{"NotABrushTip", false, false, 0.2f, false},
                                         SoundCase{"HeldAndResting", true, true, 0, false},
                                         SoundCase{"HeldAndCreeping", true, true, 0.02f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::brush_test
