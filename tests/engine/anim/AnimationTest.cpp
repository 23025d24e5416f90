/*
 * Drives Animation components through a Player with a fixed 0.25 s frame and checks what the
 * sampled curves write into transforms, active flags and a property registered by a test. A test
 * builds a clip in memory, attaches it with Animated, steps the player and compares the result
 * with the curve's value at a known time. The first frame samples time 0, so at speed 1 an
 * unwrapped clip stands at (n - 1) * 0.25 s after Step(n). Probe exposes the order of work within
 * a frame, and Glow stands as a target for a custom binding.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"

namespace engine {
namespace {

// A component of the test's own, driven through a property the test registers.
class Glow : public Behaviour {
  public:
    float value = 0;
};

// Writes x in Update and reads it in LateUpdate, around the sampling pass.
class Probe : public Behaviour {
  public:
    std::vector<float> seenInLateUpdate;
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        // 99 lies outside the 5 to 9 range of the clip used with Probe, so a 99 read in LateUpdate
        // means that no sampling replaced this write.
        transform()->SetLocalPosition({99, 0, 0});
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { seenInLateUpdate.push_back(transform()->localPosition().x); }
};

std::shared_ptr<AnimationClip> Clip(const char* name, std::vector<AnimationTrack> tracks,
                                    WrapMode wrap = WrapMode::Once, float length = 1) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->tracks = std::move(tracks);
    clip->wrapMode = wrap;
    clip->length = length;
    return clip;
}

// x goes from 0 to 4 over one second.
std::shared_ptr<AnimationClip> Slide(WrapMode wrap = WrapMode::Once) {
    // The empty path targets the object that carries the Animation. A slope of 4 per second makes
    // a quarter-second frame worth exactly 1.
    return Clip("Slide", {{"", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4)}}, wrap);
}

float X(GameObject* go) { return go->transform()->localPosition().x; }

class AnimationTest : public testing::Test {
  protected:
    // Quarter-second frames land the clip's clock on exact times: 0, 0.25, 0.5, ...
    Player player{Player::Options{0.25f}};

    // Fields are set while inactive, as a scene file does, so the first OnEnable sees them.
    Animation* Animated(GameObject* go, std::shared_ptr<AnimationClip> clip, bool playAutomatically = true) {
        go->SetActive(false);
        auto* anim = go->AddComponent<Animation>();
        anim->clip = std::move(clip);
        anim->playAutomatically = playAutomatically;
        // Activation runs OnEnable, so with playAutomatically the clip is already playing when
        // this returns, before the first Step.
        go->SetActive(true);
        return anim;
    }
};

struct WrapCase {
    WrapMode mode;
    std::vector<float> x;  // after each frame: times 0, 0.25, ... 1.5
    bool playingAtEnd;
};

class AnimationWrapTest : public AnimationTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, SamplesEachFrameAtTheWrappedTime) {
    GameObject* go = GameObject::Create("Hero");
    auto* anim = Animated(go, Slide(GetParam().mode));
    std::vector<float> seen;
    for (size_t i = 0; i < GetParam().x.size(); ++i) {
        player.Step();
        seen.push_back(X(go));
    }
    // Exact comparison works because 0.25 s steps and a slope of 4 have exact float values. The
    // sixth frame stands at 1.25 s: Loop wraps to 0.25 and gives 1, PingPong runs back to 0.75 and
    // gives 3, Once and ClampForever hold 4.
    EXPECT_EQ(seen, GetParam().x);
    // Once and ClampForever write the same values; they differ in whether the clip still counts as
    // playing after its end.
    EXPECT_EQ(anim->isPlaying(), GetParam().playingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrapTest,
                         testing::Values(WrapCase{WrapMode::Once, {0, 1, 2, 3, 4, 4, 4}, false},
                                         WrapCase{WrapMode::Loop, {0, 1, 2, 3, 0, 1, 2}, true},
                                         WrapCase{WrapMode::PingPong, {0, 1, 2, 3, 4, 3, 2}, true},
                                         WrapCase{WrapMode::ClampForever, {0, 1, 2, 3, 4, 4, 4}, true}));

TEST_F(AnimationTest, OnceOvershootingTheEndAppliesTheEndValueAndRewinds) {
    GameObject* go = GameObject::Create("Hero");
    auto* anim = Animated(go, Clip("Short", {{"", "localPosition.x", AnimationCurve::Linear(0, 0, 0.6f, 6)}},
                                   WrapMode::Once, 0.6f));
    player.Step(3);  // times 0, 0.25, 0.5
    EXPECT_FLOAT_EQ(X(go), 5);
    player.Step();  // 0.75 is past the end
    EXPECT_FLOAT_EQ(X(go), 6);
    EXPECT_FALSE(anim->isPlaying());
    // The state goes back to 0 while the object keeps the end value, so the rewind itself must not
    // be sampled.
    EXPECT_FLOAT_EQ(anim->GetState("Short")->time, 0);
}

TEST_F(AnimationTest, SpeedAndATimeSetByHand) {
    GameObject* go = GameObject::Create("Hero");
    auto* anim = Animated(go, Slide(WrapMode::ClampForever));
    AnimationState* state = (*anim)["Slide"];
    ASSERT_NE(state, nullptr);
    // Speed scales the advance between frames and not the first sample: the clock goes from 0 to
    // 0.25 * 2 = 0.5, where x is 2.
    state->speed = 2;
    player.Step(2);  // times 0, 0.5
    EXPECT_FLOAT_EQ(X(go), 2);
    // The state still reads 0.5 after the frame that sampled 0.5, so its clock holds the time last
    // shown and moves on with the next frame.
    EXPECT_FLOAT_EQ(state->normalizedTime(), 0.5f);
    state->speed = 1;
    state->time = 0.125f;  // sampled as set, then advanced
    player.Step();
    EXPECT_FLOAT_EQ(X(go), 0.5f);
    player.Step();
    // 0.125 + 0.25 = 0.375 s, and 4 * 0.375 = 1.5.
    EXPECT_FLOAT_EQ(X(go), 1.5f);
}

TEST_F(AnimationTest, PlayByNameSwitchesClips) {
    GameObject* go = GameObject::Create("Hero");
    auto* anim = Animated(go, Slide());
    // Added after the component was enabled; Play must still find it by the clip's name.
    anim->clips.push_back(Clip("Back", {{"", "localPosition.x", AnimationCurve::Linear(0, 10, 1, 6)}}));
    player.Step(2);
    EXPECT_FLOAT_EQ(X(go), 1);
    EXPECT_TRUE(anim->Play("Back"));
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    EXPECT_TRUE(anim->IsPlaying("Back"));
    // Switching away rewinds the clip that was left.
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time, 0);
    player.Step(2);
    // Back was sampled at 0 and 0.25 s: 10 - 4 * 0.25 = 9.
    EXPECT_FLOAT_EQ(X(go), 9);
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(anim->GetState("Nope"), nullptr);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    player.Step();
    EXPECT_FLOAT_EQ(X(go), 9);  // stopping keeps what was written
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipAtEnable) {
    for (bool automatic : {true, false}) {
        GameObject* go = GameObject::Create("Hero");
        go->transform()->SetLocalPosition({7, 0, 0});
        auto* anim = Animated(go, Slide(), automatic);
        EXPECT_EQ(anim->isPlaying(), automatic);
        player.Step(2);
        EXPECT_FLOAT_EQ(X(go), automatic ? 1 : 7) << automatic;
    }
}

TEST_F(AnimationTest, TracksReachDescendantsAndTheirActiveFlag) {
    GameObject* go = GameObject::Create("Hero");
    GameObject* icon = GameObject::Create("Icon", GameObject::Create("Cover", go));
    GameObject* lamp = GameObject::Create("Lamp", go);
    // A path walks down from the animated object by child names; "." names that object itself, as
    // the empty path does in Slide.
    Animated(go, Clip("Show",
                      {{"Cover/Icon", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4)},
                       {".", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3)},
                       {"Lamp", "active", AnimationCurve::Linear(0, 1, 1, 0)}},
                      WrapMode::ClampForever));
    player.Step(2);  // time 0.25
    EXPECT_FLOAT_EQ(X(icon), 1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1.5f);
    // The curve falls from 1 to 0 and is read as a flag: 0.75 here keeps the lamp active, 0.25 two
    // frames later turns it off.
    EXPECT_TRUE(lamp->activeSelf());
    player.Step(2);  // time 0.75
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FLOAT_EQ(X(go), 0);  // only the named objects move
}

TEST_F(AnimationTest, MissingTargetsAreSkippedAndReportedOnce) {
    // The setter's result tells whether the object had something to set; false is what leads to
    // the "has nothing for" message counted below.
    AnimationBindings::Register("test.glow", [](GameObject* go, float v) {
        auto* glow = go->GetComponent<Glow>();
        if (glow) glow->value = v;
        return glow != nullptr;
    });
    GameObject* go = GameObject::Create("Hero");
    auto* glow = GameObject::Create("Halo", go)->AddComponent<Glow>();
    // Created before Animated enables the component, so messages logged from that moment on are
    // captured too.
    LogCapture log;
    auto* anim = Animated(go, Clip("Glow",
                                   {{"Nope", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4)},
                                    {"", "test.glow", AnimationCurve::Linear(0, 0, 1, 4)},
                                    {"Halo", "test.glow", AnimationCurve::Linear(0, 0, 1, 8)}},
                                   WrapMode::Loop));
    player.Step(2);
    // Play on a running clip starts it over: the next frames sample 0 and 0.25 s, so Halo gets 8 *
    // 0.25 = 2, where going on would give 6. The missing targets come up again as well and must
    // add no second message.
    anim->Play();
    player.Step(2);
    EXPECT_FLOAT_EQ(glow->value, 2);
    auto count = [&](const char* part) {
        auto texts = log.Texts();
        return std::ranges::count_if(texts, [&](auto& t) { return t.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("'Nope'"), 1);
    EXPECT_EQ(count("/Hero' has nothing for 'test.glow'"), 1);
}

TEST_F(AnimationTest, ADestroyedTargetIsFoundAgainByPath) {
    GameObject* go = GameObject::Create("Hero");
    GameObject* old = GameObject::Create("Cover", go);
    Animated(go, Clip("Slide", {{"Cover", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4)}},
                      WrapMode::Loop));
    player.Step(2);
    EXPECT_FLOAT_EQ(X(old), 1);
    // Removes the object at once, so the path can match just the replacement created next; `old`
    // must not be used from here on.
    Object::DestroyImmediate(old);
    GameObject* replacement = GameObject::Create("Cover", go);
    player.Step();
    // The clip's clock ran on through the swap: 4 * 0.5 s = 2.
    EXPECT_FLOAT_EQ(X(replacement), 2);
}

TEST_F(AnimationTest, SamplingRunsAfterUpdateAndBeforeLateUpdate) {
    GameObject* go = GameObject::Create("Hero");
    auto* probe = go->AddComponent<Probe>();
    auto* anim = Animated(
        go,
        Clip("Hold", {{"", "localPosition.x", AnimationCurve::Linear(0, 5, 1, 9)}}, WrapMode::ClampForever),
        false);
    player.Step();  // nothing plays: Update's write stands
    probe->onUpdate = [&] { anim->Play("Hold"); };
    player.Step();  // played in Update: time 0 shows this same frame
    // Left in place, this would call Play again and rewind the clip, showing 5 once more instead
    // of 5 + 4 * 0.25 = 6.
    probe->onUpdate = nullptr;
    player.Step();
    EXPECT_EQ(probe->seenInLateUpdate, (std::vector<float>{99, 5, 6}));
    EXPECT_FLOAT_EQ(X(go), 6);
}

}  // namespace
}  // namespace engine
