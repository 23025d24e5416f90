#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"

namespace engine::physics_test {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> l) {
    std::ranges::sort(l);
    return l;
}

class TriggerContactTest : public PhysicsFixture {
  protected:
    /// One frame (one physics step); the hooks it sent, sorted (the two sides of a pair come in no set
    /// order).
    Log StepLog() {
        player->Step();
        return Sorted(Take());
    }
};

TEST_F(TriggerContactTest, PassingThroughSendsEnterThenStaysThenExitToEveryComponentOfBoth) {
    // Far from the origin as well: nothing is clamped to a small world.
    for (Vector2 origin : {Vector2{0, 0}, Vector2{100000, -100000}, Vector2{-100000, 50000}}) {
        SCOPED_TRACE(origin.x);
        CircleCollider2D* zone = Circle("Zone", origin, 1, true);
        auto* quiet = zone->gameObject()->AddComponent<TriggerProbe>();
        quiet->log = &log;
        quiet->label = "ZoneOff";
        quiet->SetEnabled(false);  // a disabled component still hears its object's contacts
        BoxCollider2D* mover = Box("Mover", origin + Vector2{-3.25f, 0}, {1, 1}, false);
        const Log enter = {"Mover:enter:Zone", "Zone:enter:Mover", "ZoneOff:enter:Mover"};
        const Log stay = {"Mover:stay:Zone", "Zone:stay:Mover", "ZoneOff:stay:Mover"};
        const Log exit = {"Mover:exit:Zone", "Zone:exit:Mover", "ZoneOff:exit:Mover"};
        // x from -3.25 to 2.25 by 0.5: the box touches the circle while |x| < 1.5.
        const std::vector<Log> expected = {{}, {}, {}, {}, enter, stay, stay, stay, stay, stay, exit, {}};
        for (size_t frame = 0; frame < expected.size(); ++frame) {
            mover->transform()->SetPosition(origin + Vector2{-3.25f + 0.5f * static_cast<float>(frame), 0});
            EXPECT_EQ(StepLog(), expected[frame]) << "frame " << frame;
        }
        Object::DestroyImmediate(zone->gameObject());
        Object::DestroyImmediate(mover->gameObject());
        Take();
    }
}

TEST_F(TriggerContactTest, ExitsGoOutBeforeEntersOfTheSameStep) {
    Circle("Left", {0, 0}, 1, true);
    Circle("Right", {3, 0}, 1, true);
    CircleCollider2D* mover = Circle("Mover", {0, 0}, 0.25f, false);
    player->Step();
    Take();
    mover->transform()->SetPosition({3, 0});
    player->Step();
    Log moverSide;
    std::ranges::copy_if(Take(), std::back_inserter(moverSide),
                         [](auto& s) { return s.starts_with("Mover:"); });
    EXPECT_EQ(moverSide, (Log{"Mover:exit:Left", "Mover:enter:Right"}));
}

TEST_F(TriggerContactTest, APairTouchesWhenOneSideIsATriggerAndTheLayersCollide) {
    struct Case {
        bool triggerA, triggerB;
        int layerA, layerB;  // 0 Default, 1 Trigger, 2 Target, 3 Water (see kSettings)
        bool touch;
    };
    const Case cases[] = {
        {true, true, 1, 1, true},    {true, false, 1, 2, true},   {false, true, 2, 1, true},
        {false, false, 1, 2, false}, {false, false, 0, 0, false}, {true, true, 2, 2, false},
        {true, true, 0, 1, false},   {true, false, 0, 0, true},   {true, true, 3, 3, false},
        {true, true, 20, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.triggerA << c.triggerB << " layers " << c.layerA << "," << c.layerB);
        CircleCollider2D* a = Circle("A", {0, 0}, 1, c.triggerA);
        CircleCollider2D* b = Circle("B", {0.5f, 0}, 1, c.triggerB);
        a->gameObject()->layer = c.layerA;
        b->gameObject()->layer = c.layerB;
        player->Step();
        EXPECT_EQ(Sorted(Take()), (c.touch ? Log{"A:enter:B", "B:enter:A"} : Log{}));
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        player->Step();
        Take();
    }
}

TEST_F(TriggerContactTest, AColliderThatGoesEndsItsContactsAfterTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(CircleCollider2D*)> act;
        std::vector<Log> steps;  // the hooks of the steps that follow
    };
    const Log stays = {"Visitor:stay:Zone", "Zone:stay:Visitor"};
    const Case cases[] = {
        // Only the collider is off: its own object hears the exit too.
        {"disable",
         [](CircleCollider2D* v) { v->SetEnabled(false); },
         {{"Visitor:exit:Zone", "Zone:exit:Visitor"}, {}}},
        {"disable and enable again",
         [](CircleCollider2D* v) {
             v->SetEnabled(false);
             v->SetEnabled(true);
         },
         {{"Visitor:enter:Zone", "Visitor:exit:Zone", "Zone:enter:Visitor", "Zone:exit:Visitor"}, stays}},
        // An inactive object hears nothing.
        {"deactivate",
         [](CircleCollider2D* v) { v->gameObject()->SetActive(false); },
         {{"Zone:exit:Visitor"}, {}}},
        {"destroy object now",
         [](CircleCollider2D* v) { Object::DestroyImmediate(v->gameObject()); },
         {{"Zone:exit:none"}, {}}},
        {"destroy collider now",
         [](CircleCollider2D* v) { Object::DestroyImmediate(v); },
         {{"Zone:exit:none"}, {}}},
        // Destroy waits for the end of the frame, so the step of that frame still sees the pair.
        {"destroy object",
         [](CircleCollider2D* v) { Object::Destroy(v->gameObject()); },
         {stays, {"Zone:exit:none"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleCollider2D* zone = Circle("Zone", {0, 0}, 1, true);
        CircleCollider2D* visitor = Circle("Visitor", {0.5f, 0}, 0.5f, false);
        Ref<GameObject> visitorObject(visitor->gameObject());
        player->Step(2);
        ASSERT_EQ(Take().size(), 4u);  // enter and stay, both sides
        c.act(visitor);
        EXPECT_EQ(Take(), Log{}) << "nothing is sent before the step";
        for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(StepLog(), c.steps[i]) << "step " << i;
        Object::DestroyImmediate(zone->gameObject());
        if (visitorObject) Object::DestroyImmediate(visitorObject.get());
        Take();
    }
}

TEST_F(TriggerContactTest, LayerAndTriggerChangesArePickedUpBeforeTheNextStep) {
    struct Case {
        const char* name;
        int layer;  // of both
        bool trigger;
        std::function<void(CircleCollider2D*, bool)> set;  // true: make the pair touch
    };
    const Case cases[] = {
        {"layer", 1, true, [](CircleCollider2D* a, bool on) { a->gameObject()->layer = on ? 1 : 3; }},
        {"isTrigger", 0, false, [](CircleCollider2D* a, bool on) { a->isTrigger = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleCollider2D* a = Circle("A", {0, 0}, 1, c.trigger);
        CircleCollider2D* b = Circle("B", {0.5f, 0}, 1, c.trigger);
        b->gameObject()->layer = c.layer;
        a->gameObject()->layer = c.layer;
        c.set(a, false);
        EXPECT_EQ(StepLog(), Log{});
        c.set(a, true);
        EXPECT_EQ(StepLog(), (Log{"A:enter:B", "B:enter:A"}));
        EXPECT_EQ(StepLog(), (Log{"A:stay:B", "B:stay:A"}));
        c.set(a, false);
        EXPECT_EQ(StepLog(), (Log{"A:exit:B", "B:exit:A"}));
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(TriggerContactTest, ShapeAndScaleChangesArePickedUpAndATouchingResizeIsNoExit) {
    CircleCollider2D* a = Circle("A", {0, 0}, 0.5f, true);
    BoxCollider2D* b = Box("B", {2, 0}, {1, 1}, false);
    const Log enter = {"A:enter:B", "B:enter:A"}, stay = {"A:stay:B", "B:stay:A"},
              exit = {"A:exit:B", "B:exit:A"};
    EXPECT_EQ(StepLog(), Log{});
    a->radius = 1.6f;  // reaches the box's edge at 1.5
    EXPECT_EQ(StepLog(), enter);
    a->radius = 1.8f;  // still touching: the rebuilt fixture keeps the contact
    EXPECT_EQ(StepLog(), stay);
    a->transform()->SetLocalScale({0.5f, 0.5f, 1});  // radius 0.9 in the world
    EXPECT_EQ(StepLog(), exit);
    b->size = {2.4f, 1};  // edge at 0.8
    EXPECT_EQ(StepLog(), enter);
    b->transform()->SetLocalScale({0.5f, 1, 1});  // edge at 1.4
    EXPECT_EQ(StepLog(), exit);
}

// Destroys the other side's object (or its own) as soon as a contact begins.
class Destroyer : public Behaviour {
  public:
    bool self = false;

  protected:
    void OnTriggerEnter2D(Collider2D* other) override {
        Object::DestroyImmediate(self ? gameObject() : other->gameObject());
    }
};

TEST_F(TriggerContactTest, AHookDestroyingAnObjectMidDeliveryIsSafe) {
    for (bool self : {false, true}) {
        SCOPED_TRACE(self ? "destroys itself" : "destroys the other");
        CircleCollider2D* zone = Circle("Zone", {0, 0}, 1, true);
        zone->gameObject()->AddComponent<Destroyer>()->self = self;
        auto* after = zone->gameObject()->AddComponent<TriggerProbe>();
        after->log = &log;
        after->label = "ZoneAfter";
        for (const char* name : {"V1", "V2", "V3"}) {
            GameObject* v = GameObject::Create(name);
            v->transform()->SetPosition({0.2f, 0});
            v->AddComponent<CircleCollider2D>();
        }
        const Log first = StepLog(), second = StepLog(), third = StepLog();
        if (!self) {
            // The hooks after the destroying one do not see the freed collider; the exits name none.
            EXPECT_EQ(first, (Log{"Zone:enter:V1", "Zone:enter:V2", "Zone:enter:V3"}));
            EXPECT_EQ(second, (Log{"Zone:exit:none", "Zone:exit:none", "Zone:exit:none",
                                   "ZoneAfter:exit:none", "ZoneAfter:exit:none", "ZoneAfter:exit:none"}));
        } else {
            // The first enter destroys the zone: its other contacts never begin for anyone.
            ASSERT_EQ(first.size(), 1u);
            EXPECT_TRUE(first[0].starts_with("Zone:enter:V")) << first[0];
            EXPECT_EQ(second, Log{});
        }
        EXPECT_EQ(third, Log{});
        for (const char* name : {"Zone", "V1", "V2", "V3"})
            if (GameObject* go = GameObject::Find(name)) Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace engine::physics_test
