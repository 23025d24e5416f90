/*
 * Tests an event that plays an animation when tapped or when a tool drives it, either whole or in
 * segments of playTime seconds, and reports its completion through a clear callback. Make builds
 * an event for each case and resets the counters; TapAt and RunUntil then move the clock relative
 * to a start time taken by the test. The outcome is read from the number and time of the clears,
 * the sounds played and the pose the clip has reached.
 */
#include "game/events/TouchToAnim.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/stage/ToolAnim.h"
#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

class TouchToAnimTest : public FillAnimFixture {
  protected:
    /// An event on the tap area driving its own animation of a `length` s clip (none for 0), with a
    /// start sound (Play) and a completion sound (PlayComplete).
    TouchToAnim* Make(float length, const std::function<void(TouchToAnim&)>& setUp = {}) {
        // Tests with a case table call Make repeatedly, so the counters start again with each
        // event; a clearTime of −1 means that no clear has come yet.
        clears = 0;
        clearTime = -1;
        GameObject* go = EventObject("Anim");
        anim = length > 0 ? AddAnimation(go, Clip("Wiggle", length)) : nullptr;
        auto* event = go->AddComponent<TouchToAnim>();
        // The fields, callback and sounds are all set while the object is inactive, so the event
        // finds them when it starts. The step after activation gives it a first frame before the
        // test taps.
        if (setUp) setUp(*event);
        event->SetClearCallback(CountClears(event));
        startSound = AddSound(go, SoundType::start);
        AddSound(go, SoundType::complete);
        go->SetActive(true);
        player.Step();
        return event;
    }
    /// Taps at each time of `taps` after `from`; returns the start sounds (Play) they caused.
    int TapAt(float from, const std::vector<float>& taps) {
        // The times must ascend, as the clock only runs forward. The index is compared around Tap
        // itself, so a tap that the event ignores adds nothing.
        int plays = 0;
        for (float at : taps) {
            RunUntil(from, at);
            const int before = startSound->playIndex;
            Tap();
            if (startSound->playIndex != before) ++plays;
        }
        return plays;
    }

    // Both belong to the event of the latest Make; anim is null if that event was built without a
    // clip.
    engine::Animation* anim = nullptr;
    SoundEvent* startSound = nullptr;
};

TEST_F(TouchToAnimTest, WholePlaysCountDownAndTheLastClearsOnceAfterItsWait) {
    struct Case {
        int playCount;
        float clipLength;  // 0: no animation
        std::vector<float> taps;
        int startSounds;
        float clearAt;  // after the case's start; −1: never
    };
    // The clear comes one wait after the last accepted tap. With two plays of 1.5 s, the tap at 1
    // plays until 2.5, the one at 1.5 falls inside that play, and the one at 3 starts the last
    // play, which ends at 4.5. Without a clip it is 1 + 2 = 3.
    const Case cases[] = {
        {1, 1.5f, {1}, 1, 2.5f},
        {2, 1.5f, {1, 1.5f, 3}, 2, 4.5f},  // the tap during the first play is ignored
        {-1, 1.5f, {1, 3, 5}, 3, -1},      // plays on every tap, never clears
        {0, 1.5f, {1}, 0, -1},
        {1, 0, {1}, 0, 3},  // without an animation a play is silent and still waits 2 s
    };
    for (const Case& c : cases) {
        TouchToAnim* event = Make(c.clipLength, [&](TouchToAnim& e) { e.playCount = c.playCount; });
        const float t0 = engine::Time::time;
        const int playsBefore = Plays();
        const int startSounds = TapAt(t0, c.taps);
        // The latest play starts at 5 and lasts 1.5 s, so by 7 every case has come to rest and
        // startAnim is false again.
        RunUntil(t0, 7);
        // Plays() counts both kinds of sound, so what remains after the start sounds are taken off
        // is the completion sounds.
        const int completeSounds = Plays() - playsBefore - startSounds;
        EXPECT_EQ(startSounds, c.startSounds) << "playCount " << c.playCount;
        EXPECT_EQ(clears, c.clearAt < 0 ? 0 : 1) << "playCount " << c.playCount;
        EXPECT_EQ(completeSounds, clears) << "the completion sound plays with the clear";
        if (c.clearAt >= 0) {
            EXPECT_NEAR(clearTime - t0, c.clearAt, 0.05f) << "playCount " << c.playCount;
            EXPECT_FALSE(event->clearCallback) << "dropped once used";
        }
        EXPECT_FALSE(event->startAnim);
        GameObject::Destroy(event->gameObject());
        player.Step();
    }
}

TEST_F(TouchToAnimTest, TheEndEffectAndTheFinishAnimationGoWithTheLastPlay) {
    struct Case {
        int playCount;
        bool effectAtAnimFinish;
        bool effectAtTap, finishAnimAtTap, effectAfterWait;
    };
    // With a playCount of 1 the first tap already starts the last play. effectAtAnimFinish moves
    // the effect from the tap to the end of the play; the finish animation starts with the tap
    // either way.
    const Case cases[] = {
        {1, true, false, true, true},
        {1, false, true, true, false},    // started with the play, its 0.5 s are over by the clear
        {2, false, false, false, false},  // not the last play
    };
    for (const Case& c : cases) {
        GameObject* effect = EffectTemplate();
        GameObject* flower = GameObject::Create("Flower");
        engine::Animation* bloom = AddAnimation(flower, Clip("Bloom", 3));
        TouchToAnim* event = Make(1.5f, [&](TouchToAnim& e) {
            e.playCount = c.playCount;
            e.effectAtAnimFinish = c.effectAtAnimFinish;
            e.effect = effect;
            e.finishAnim = bloom;
        });
        // The event shows its own copy of the effect, made in advance and hidden until its moment,
        // so the checks watch the copy and not the template.
        ASSERT_TRUE(event->effectCreate);
        EXPECT_FALSE(event->effectCreate->activeSelf());
        Tap();
        const float tapped = tapTime;
        EXPECT_EQ(event->effectCreate->activeSelf(), c.effectAtTap) << c.playCount << c.effectAtAnimFinish;
        EXPECT_EQ(bloom->isPlaying(), c.finishAnimAtTap) << c.playCount << c.effectAtAnimFinish;
        RunUntil(tapped, 1.5f);
        player.Step();
        EXPECT_EQ(event->effectCreate->activeSelf(), c.effectAfterWait)
            << c.playCount << c.effectAtAnimFinish;
        EXPECT_EQ(clears, c.playCount == 1 ? 1 : 0);
        GameObject::Destroy(event->gameObject());
        player.Step();
    }
}

TEST_F(TouchToAnimTest, TapsAdvanceTheClipSegmentBySegmentAndTheSegmentReachingTheEndClears) {
    // A clip of 2 s in segments of 0.5 s takes four accepted taps to reach its end.
    TouchToAnim* event = Make(2, [](TouchToAnim& e) { e.playTime = 0.5f; });
    GameObject* effect = event->effectCreate.get();
    EXPECT_EQ(effect, nullptr);
    const int playsBefore = Plays();
    std::vector<float> poses;
    int startSounds = 0;
    for (int segment = 0; segment < 4; ++segment) {
        const float from = engine::Time::time;
        startSounds += TapAt(from, {0});
        startSounds += TapAt(from, {0.2f});  // during the running segment: ignored
        // At 0.7 s the 0.5 s segment has stopped, so the pose is at rest and the next tap is
        // accepted.
        RunUntil(from, 0.7f);
        poses.push_back(Pose(anim));
    }
    // A segment can stop a little late and the excess carries over to the next, so the tolerance
    // grows. The last pose is the end of the clip, where no excess is left.
    EXPECT_NEAR(poses[0], 0.5f, 0.03f);
    EXPECT_NEAR(poses[1], 1.0f, 0.05f) << "the clip is never rewound between segments";
    EXPECT_NEAR(poses[2], 1.5f, 0.07f);
    EXPECT_NEAR(poses[3], 2, 1e-4f);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(startSounds, 4) << "each accepted segment sounds its start";
    EXPECT_EQ(Plays() - playsBefore, 4) << "a segmented play ends without the completion sound";
    EXPECT_TRUE(event->isPlaying) << "no further segment starts";
    // Half a second of frames is enough for another segment or a second clear to show.
    Tap();
    player.Step(30);
    EXPECT_EQ(clears, 1);
    EXPECT_NEAR(Pose(anim), 2, 1e-4f);
}

TEST_F(TouchToAnimTest, PlayAnimTellsWhetherItsSegmentReachesTheEndAndSkipTimeRunsThePlayOut) {
    TouchToAnim* event = Make(2, [](TouchToAnim& e) { e.runByTool = true; });
    std::vector<bool> results;
    for (int segment = 0; segment < 4; ++segment) {
        const float from = engine::Time::time;
        // A skipTime of 1000 lies far beyond the clip, so it plays no part here. The result is
        // known at the call, before the segment has run: 4 × 0.5 reaches 2, so the fourth call
        // returns true.
        results.push_back(event->PlayAnim(0.5f, 1000));
        player.Step();
        EXPECT_FALSE(event->PlayAnim(0.5f, 1000)) << "refused while a segment runs";
        RunUntil(from, 0.7f);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(clears, 1);

    struct Case {
        float skipTime;
        bool cleared;
        float pose;
    };
    const Case cases[] = {
        {1000, false, 0.5f},
        {0.6f, false, 0.5f},  // stopped short of skipTime: the next touch goes on from here
        {0.4f, true, 2},      // past skipTime the clip plays out at its own speed
    };
    for (const Case& c : cases) {
        GameObject::Destroy(event->gameObject());
        player.Step();
        event = Make(2, [](TouchToAnim& e) { e.runByTool = true; });
        // The result speaks of the segment alone: it is false even with a skipTime of 0.4, where
        // the clip goes on to its end and clears.
        EXPECT_FALSE(event->PlayAnim(0.5f, c.skipTime));
        RunUntil(engine::Time::time, 2.5f);
        EXPECT_EQ(clears, c.cleared ? 1 : 0) << "skipTime " << c.skipTime;
        EXPECT_NEAR(Pose(anim), c.pose, 0.03f) << "skipTime " << c.skipTime;
        // A stopped segment resets isPlaying so that the next touch can go on, while a clip that
        // has run out leaves it set.
        EXPECT_EQ(event->isPlaying, c.cleared) << "skipTime " << c.skipTime;
    }

    GameObject::Destroy(event->gameObject());
    player.Step();
    event = Make(0, [](TouchToAnim& e) { e.runByTool = true; });
    EXPECT_FALSE(event->PlayAnim(0.5f, 1000)) << "no animation: refused";
    EXPECT_FALSE(event->isPlaying);
}

TEST_F(TouchToAnimTest, RunByToolIgnoresTapsWhileAToolTouchingItPlays) {
    struct Case {
        AnimTriggerType trigger;
        float playTime;  // of the event, for the taps it ignores
        float clipLength;
        float clearAfter;  // seconds of contact
    };
    // The first clip plays whole, so its 1.5 s is the time to clear. The second takes two segments
    // of 1 s, the next starting while the contact lasts.
    const Case cases[] = {
        {AnimTriggerType::collisionStart, -1, 1.5f, 1.5f},  // one whole play as the contact begins
        {AnimTriggerType::collisionStay, 0.5f, 2, 2},       // the tool's 1 s segments while it stays
    };
    GameObject* tip = Tip();
    auto* wand = tip->AddComponent<ToolAnim>();
    for (const Case& c : cases) {
        wand->triggerType = c.trigger;
        TouchToAnim* event = Make(c.clipLength, [&](TouchToAnim& e) {
            e.runByTool = true;
            e.playTime = c.playTime;
        });
        EXPECT_FALSE(event->touchMove);
        Tap();
        player.Step(5);
        EXPECT_FALSE(anim->isPlaying()) << "taps do nothing";
        EXPECT_FALSE(event->isPlaying);
        MoveTo(tip, Centre());
        player.Step();
        const float touched = engine::Time::time;
        while (clears == 0 && engine::Time::time < touched + 4) player.Step();
        EXPECT_EQ(clears, 1) << static_cast<int>(c.trigger);
        EXPECT_NEAR(clearTime - touched, c.clearAfter, 0.1f) << static_cast<int>(c.trigger);
        // The tip must leave first: Make steps the player, so a tip still at the centre would
        // touch the next event before the test notes the time.
        MoveTo(tip, kAway);
        GameObject::Destroy(event->gameObject());
        player.Step();
    }
}

TEST_F(TouchToAnimTest, ATargetAnimationIsTheOneDrivenAndItsParentHoldsTheEffectCopy) {
    GameObject* garden = GameObject::Create("Garden");
    GameObject* tree = GameObject::Create("Tree", garden);
    engine::Animation* sway = AddAnimation(tree, Clip("Sway", 1));
    GameObject* effect = EffectTemplate();
    // The event keeps a 2 s clip of its own beside the target, so the last two checks can tell
    // which of the two was driven.
    TouchToAnim* event = Make(2, [&](TouchToAnim& e) {
        e.target = sway;
        e.effect = effect;
    });
    EXPECT_EQ(event->targetAnim.get(), sway) << "not the event's own animation";
    ASSERT_TRUE(event->effectCreate);
    EXPECT_EQ(event->effectCreate->parent(), garden);
    const Vector3 here = event->transform()->position();
    // The copy hangs under the target's parent but takes its place from the event, 5 units lower
    // in z.
    EXPECT_EQ(event->effectCreate->transform()->position(), (Vector3{here.x, here.y, here.z - 5}));
    Tap();
    EXPECT_TRUE(sway->isPlaying());
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace game::events_test
