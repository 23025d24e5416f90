#include "game/events/TouchToAlpha.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/stage/TouchTarget.h"
#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

constexpr engine::Color kGoal{1, 0.5f, 0.25f, 0.8f};

class TouchToAlphaTest : public FillAnimFixture {
  protected:
    TouchToAlphaTest() : tip(Tip()) {}

    TouchToAlpha* Make(float changeTime, const std::function<void(TouchToAlpha&)>& setUp = {}) {
        clears = 0;
        GameObject* go = EventObject("Alpha");
        after = Picture();
        after->color = kGoal;
        auto* event = go->AddComponent<TouchToAlpha>();
        event->after = after;
        event->changeTime = changeTime;
        if (setUp) setUp(*event);
        event->SetClearCallback(CountClears(event));
        go->SetActive(true);
        return event;
    }
    /// A touch target that shows its (hidden at creation) object when finished.
    TouchTarget* ShowTarget(const std::string& name) {
        GameObject* holder = GameObject::Create(name + "Target");
        holder->SetActive(false);
        auto* target = holder->AddComponent<TouchTarget>();
        target->action = TargetAction::showObject;
        target->target = GameObject::Create(name);
        holder->SetActive(true);
        return target;
    }
    /// The tip rests on the picture for `frames` frames (the first only begins the contact), then leaves.
    void Touch(int frames) {
        MoveTo(tip, Centre());
        player.Step(frames);
        MoveTo(tip, kAway);
        player.Step();
    }

    GameObject* tip;
    engine::Image* after = nullptr;
};

TEST_F(TouchToAlphaTest, ThePictureFadesInWithContactTimeAndClearsNearTheGoal) {
    constexpr float kChange = 1.99f;  // 0.9 × changeTime falls between two notifications
    TouchToAlpha* event = Make(kChange);
    EXPECT_EQ(after->color, (engine::Color{1, 0.5f, 0.25f, 0})) << "hidden at creation, its colour kept";
    EXPECT_EQ(event->finishColor, kGoal);

    Touch(26);  // 25 stays of 0.02 s
    EXPECT_NEAR(event->collisionTime, 0.5f, 1e-4f);
    EXPECT_NEAR(after->color.a, 0.8f * 0.5f / kChange, 1e-4f);
    player.Step(20);
    EXPECT_NEAR(after->color.a, 0.8f * 0.5f / kChange, 1e-4f) << "no contact, no change";

    Touch(51);  // one more second: 1.5 s in all
    EXPECT_NEAR(after->color.a, 0.8f * 1.5f / kChange, 1e-4f);
    EXPECT_EQ(clears, 0);
    MoveTo(tip, Centre());
    player.Step();  // the contact begins
    int stays = 0;
    while (clears == 0 && stays < 100) {
        player.Step();
        ++stays;
    }
    EXPECT_EQ(stays, 15) << "1.8 s of contact in all, past 0.9 × 1.99";
    EXPECT_NEAR(after->color.a, 0.8f * 1.8f / kChange, 1e-4f);
    player.Step();  // ClearRamain's wait
    EXPECT_EQ(after->color, kGoal);
    player.Step(20);
    EXPECT_EQ(clears, 1);
    EXPECT_NEAR(event->collisionTime, 1.8f, 1e-4f) << "a finished fade counts no more contact";
}

TEST_F(TouchToAlphaTest, StartTargetsFinishAtTheFirstContactEvenBeforeTheStepAndFinishTargetsAtTheGoal) {
    TouchTarget* start = ShowTarget("Start");
    TouchTarget* finish = ShowTarget("Finish");
    TouchToAlpha* event = Make(0.5f, [&](TouchToAlpha& e) {
        e.startTouchTargetList = {start};
        e.finishTouchTargetList = {finish};
    });
    event->SetEnabled(false);
    EXPECT_FALSE(start->target->activeSelf());
    EXPECT_FALSE(finish->target->activeSelf());

    Touch(10);
    EXPECT_TRUE(start->target->activeSelf()) << "the first contact, while the step has not started";
    EXPECT_TRUE(event->startTouchTargetList.empty());
    EXPECT_EQ(after->color.a, 0) << "no fade while disabled";
    start->target->SetActive(false);
    event->SetEnabled(true);
    MoveTo(tip, Centre());
    player.Step();
    EXPECT_FALSE(start->target->activeSelf()) << "only at the first contact";

    int frames = 0;
    while (clears == 0 && frames < 100) {
        player.Step();
        ++frames;
        EXPECT_EQ(finish->target->activeSelf(), clears == 1) << "finished together with the clear";
    }
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(event->finishTouchTargetList.empty());
}

// A fade whose contact time passes changeTime before it has finished (a notification longer than the
// last tenth, or the goal between two notifications) finishes as at the goal instead of standing still.
TEST_F(TouchToAlphaTest, ContactTimePastChangeTimeFinishesTheFadeAsAtTheGoal) {
    struct Case {
        float changeTime;
        int staysToClear;
    };
    const Case cases[] = {
        {0.05f, 3},  // 0.04 is short of 0.045, 0.06 is past 0.05
        {0.03f, 2},  // 0.02 is short of 0.027, 0.04 is past 0.03
        {0.01f, 1},  // the first notification alone is longer than changeTime
        {0, 1},
    };
    for (const Case& c : cases) {
        TouchTarget* finish = ShowTarget("Finish");
        TouchToAlpha* event =
            Make(c.changeTime, [&](TouchToAlpha& e) { e.finishTouchTargetList = {finish}; });
        MoveTo(tip, Centre());
        player.Step();  // the contact begins
        int stays = 0;
        while (clears == 0 && stays < 20) {
            player.Step();
            ++stays;
        }
        EXPECT_EQ(stays, c.staysToClear) << "changeTime " << c.changeTime;
        EXPECT_EQ(clears, 1) << "changeTime " << c.changeTime;
        EXPECT_TRUE(event->finish);
        EXPECT_TRUE(finish->target->activeSelf()) << "changeTime " << c.changeTime;
        EXPECT_EQ(after->color.a, kGoal.a) << "at the goal, the same frame";
        player.Step(10);
        EXPECT_EQ(after->color, kGoal);
        EXPECT_EQ(clears, 1) << "changeTime " << c.changeTime;
        MoveTo(tip, kAway);
        GameObject::Destroy(event->gameObject());
        player.Step();
    }
}

TEST_F(TouchToAlphaTest, EachCountedContactPlaysTheProgressSoundAndTheGoalTheCompletionSound) {
    struct Case {
        SoundType type;
        // The contact's begin, then stays; the goal on the fifth. The progress check is guarded by its
        // clip, which contact notifications meet still playing every other frame.
        std::vector<int> playsPerFrame;
    };
    const Case cases[] = {
        {SoundType::touchStay, {0, 1, 0, 1, 0, 1, 0, 0}},  // PlayCheck on the counted stays
        {SoundType::complete, {0, 1, 0, 1, 0, 2, 0, 0}},   // and PlayComplete at the goal
        {SoundType::start, {0, 1, 0, 1, 0, 1, 0, 0}},      // never Play
    };
    for (const Case& c : cases) {
        TouchToAlpha* event = Make(0.1f);
        AddSound(event->gameObject(), c.type);
        MoveTo(tip, Centre());
        std::vector<int> plays;
        for (size_t frame = 0; frame < c.playsPerFrame.size(); ++frame) {
            const int before = Plays();
            player.Step();
            plays.push_back(Plays() - before);
        }
        EXPECT_EQ(plays, c.playsPerFrame) << static_cast<int>(c.type);
        EXPECT_EQ(clears, 1);
        MoveTo(tip, kAway);
        GameObject::Destroy(event->gameObject());
        player.Step();
    }
}

}  // namespace
}  // namespace game::events_test
