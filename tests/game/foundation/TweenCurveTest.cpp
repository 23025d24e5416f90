// The tween clock shared by every kind: playing and restarting, stopping with and without a return to
// the origin, the stop callback, how the curve's post-wrap mode ends the tween, and the speeds.
#include "game/foundation/TweenCurve.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "game/foundation/TweenCurvePosition.h"

namespace {
using engine::AnimationCurve;
using engine::GameObject;
using engine::WrapMode;

// A position tween from x 0 to x 10 on an object that starts at x -3.
class TweenCurveTest : public testing::Test {
  protected:
    void SetUp() override {
        go->transform()->SetPosition({-3, 0, 0});
        tween->From = {0, 0, 0};
        tween->To = {10, 0, 0};
        // Notes the state at the moment of the stop, so tests can tell what has happened before
        // the callback and what comes after it.
        tween->SetStopCallback([this] {
            ++stops;
            playingInCallback = tween->isPlay();
            xInCallback = x();
        });
    }
    // Reads the object and not the tween, so the tests check what was really applied.
    float x() const { return go->transform()->position().x; }

    engine::Player player;
    // The order of these members matters: the object needs the player, and the tween is added to
    // the object.
    GameObject* go = GameObject::Create("Mover");
    game::TweenCurvePosition* tween = go->AddComponent<game::TweenCurvePosition>();
    int stops = 0;
    // Starts as true, so it turns false only if a callback ran and found the tween already
    // stopped.
    bool playingInCallback = true;
    float xInCallback = 0;
};

TEST_F(TweenCurveTest, TheFrameThatPassesTheEndAppliesItsFactorThenStops) {
    tween->curveSpeed = 2;
    tween->Play(true);
    // The default curve is a straight line from 0 to 1, so curve time 0.75 gives x 7.5.
    player.StepWith(0.375f);  // curve time 0.75
    EXPECT_FLOAT_EQ(x(), 7.5f);
    EXPECT_TRUE(tween->isPlay());
    player.StepWith(0.375f);  // curve time 1.5: past the last key
    EXPECT_FLOAT_EQ(x(), 10.f) << "the last frame still moves to the end";
    EXPECT_FALSE(tween->isPlay());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(tween->time, 0);
    player.Step(5);
    EXPECT_EQ(stops, 1) << "one callback per stop";
}

TEST_F(TweenCurveTest, CurveTimeIsScaledFrameTimeTimesCurveSpeed) {
    struct Case {
        float timeScale, curveSpeed, frameTime;
        int frames;
        float time, x;
    };
    // The curve time is frames * frame time * time scale * speed; one second at full speed would
    // end the curve, so every case stays below 1. With time scale 0 the time stays 0, yet x is 0
    // and not -3, because the factor 0 is still applied.
    const Case cases[] = {
        {1, 1, 0.25f, 1, 0.25f, 2.5f},   {1, 2, 0.25f, 1, 0.5f, 5.f}, {1, 0.5f, 0.5f, 1, 0.25f, 2.5f},
        {0.5f, 1, 0.5f, 1, 0.25f, 2.5f}, {0, 1, 0.25f, 3, 0.f, 0.f},  {1, 1, 0.25f, 3, 0.75f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << " speed " << c.curveSpeed);
        // The previous case leaves its tween running. It has to be stopped before the position is
        // reset, so that Play captures -3 as the origin.
        tween->Stop(false);
        go->transform()->SetPosition({-3, 0, 0});
        engine::Time::timeScale = c.timeScale;
        tween->curveSpeed = c.curveSpeed;
        tween->Play(true);
        for (int i = 0; i < c.frames; ++i) player.StepWith(c.frameTime);
        EXPECT_FLOAT_EQ(tween->time, c.time);
        EXPECT_FLOAT_EQ(x(), c.x);
        EXPECT_TRUE(tween->isPlay());
    }
}

TEST_F(TweenCurveTest, ClampLikePostWrapEndsTheTweenAndRepeatingOnesPlayUntilStopped) {
    struct Case {
        WrapMode postWrap;
        bool endsByItself;
        float xAtTime1_25;
    };
    const Case cases[] = {
        {WrapMode::Default, true, 10}, {WrapMode::Once, true, 10},        {WrapMode::ClampForever, true, 10},
        {WrapMode::Loop, false, 2.5f}, {WrapMode::PingPong, false, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.postWrap));
        stops = 0;
        tween->animationCurve.postWrapMode = c.postWrap;
        tween->Play(true);
        player.StepWith(0.625f);
        // Brings the curve time to 1.25, past the last key at 1. Loop wraps it to 0.25 and x 2.5,
        // PingPong mirrors it to 0.75 and x 7.5, and the clamping modes hold the end at 10.
        player.StepWith(0.625f);
        EXPECT_FLOAT_EQ(x(), c.xAtTime1_25);
        EXPECT_EQ(tween->isPlay(), !c.endsByItself);
        EXPECT_EQ(stops, c.endsByItself ? 1 : 0);
        player.RunSeconds(3);
        EXPECT_EQ(stops, c.endsByItself ? 1 : 0);
        // A tween that ended by itself is idle by now and does not call back again; a repeating
        // one gets its first callback here.
        tween->Stop(false);
        EXPECT_EQ(stops, 1) << "a repeating tween calls back only when stopped";
    }
}

TEST_F(TweenCurveTest, PlayWithoutOverlayLeavesARunningTweenAloneAndWithOverlayRecapturesTheOrigin) {
    tween->Play(false);
    EXPECT_TRUE(tween->isPlay()) << "an idle tween starts either way";
    player.StepWith(0.5f);
    ASSERT_FLOAT_EQ(x(), 5.f);

    tween->Play(false);
    EXPECT_FLOAT_EQ(tween->time, 0.5f);
    // The origin is still the position from before the first play, so the second call captured
    // nothing.
    EXPECT_FLOAT_EQ(tween->origin.x, -3.f);

    tween->Play(true);
    EXPECT_EQ(tween->time, 0);
    EXPECT_FLOAT_EQ(tween->origin.x, 5.f) << "the current value is the new origin";
    EXPECT_TRUE(tween->isPlay());
    EXPECT_EQ(stops, 0) << "a restart is not a stop";

    player.StepWith(0.25f);
    // The restarted tween stands at x 2.5 now, and the return goes to the 5 captured at the
    // restart, not to the -3 of the first play.
    tween->Stop(true);
    EXPECT_FLOAT_EQ(x(), 5.f);
}

TEST_F(TweenCurveTest, StopCallsBackOnceThenRestoresTheOriginWhenAskedOrConfigured) {
    struct Case {
        bool rollbackOrigin, rollback;
        float xAfter;
    };
    // Either flag is enough to bring the object back to -3; only with both off does it stay at 5,
    // where the tween left it.
    const Case cases[] = {{false, false, 5}, {false, true, -3}, {true, false, -3}, {true, true, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rollbackOrigin " << c.rollbackOrigin << " rollback " << c.rollback);
        go->transform()->SetPosition({-3, 0, 0});
        stops = 0;
        tween->rollbackOrigin = c.rollbackOrigin;
        tween->Play(true);
        player.StepWith(0.5f);
        tween->Stop(c.rollback);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(playingInCallback);
        EXPECT_FLOAT_EQ(xInCallback, 5.f) << "the callback runs before the return to the origin";
        EXPECT_FLOAT_EQ(x(), c.xAfter);
        EXPECT_EQ(tween->time, 0);
    }
}

TEST_F(TweenCurveTest, StoppingAnIdleTweenCallsNothingButStillRestoresWhenAsked) {
    tween->Play(true);
    player.StepWith(0.5f);
    tween->Stop(false);
    // A position that is neither the origin nor on the path, so the next two checks can tell a
    // stop that leaves the object alone from one that restores it.
    go->transform()->SetPosition({40, 0, 0});
    tween->Stop(false);
    EXPECT_FLOAT_EQ(x(), 40.f);
    // The origin of the last play is kept after the stop, so an idle tween can still return to -3
    // although nothing calls back.
    tween->Stop(true);
    EXPECT_FLOAT_EQ(x(), -3.f);
    EXPECT_EQ(stops, 1);
}

TEST_F(TweenCurveTest, AutoPlayStartsBeforeTheFirstFrame) {
    for (bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay);
        GameObject* other = GameObject::Create("Auto");
        auto* t = other->AddComponent<game::TweenCurvePosition>();
        t->To = {10, 0, 0};
        // Set after the component was added, and still in time, because the flag takes effect by
        // the first frame. Without it x stays at 0.
        t->autoPlay = autoPlay;
        player.StepWith(0.25f);
        EXPECT_EQ(t->isPlay(), autoPlay);
        EXPECT_FLOAT_EQ(other->transform()->position().x, autoPlay ? 2.5f : 0.f) << "the first frame moves";
    }
}

TEST_F(TweenCurveTest, WithoutACurveTheTweenNeverAdvances) {
    // A curve without keys has no end to reach, so the tween keeps playing at time 0 with no
    // callback, and not even From is applied: x stays at -3.
    tween->animationCurve = AnimationCurve();
    tween->Play(true);
    player.RunSeconds(3);
    EXPECT_TRUE(tween->isPlay());
    EXPECT_EQ(tween->time, 0);
    EXPECT_FLOAT_EQ(x(), -3.f);
    EXPECT_EQ(stops, 0);
}

}  // namespace
