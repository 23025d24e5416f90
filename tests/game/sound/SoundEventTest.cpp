/*
 * Checks the sound event component, whose type decides which moment plays its clip: calls from its
 * owner (Play, PlayCheck, PlayComplete) or pointer presses, drags and releases. A guarded play
 * sets isPlay and blocks repeats until the manager's finish callback arrives one clip length
 * later, while PlayComplete plays without the guard. The tests count plays through the manager's
 * running index, and step whole clip lengths so that sources are free again when needed.
 */
#include "game/sound/SoundEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/sound/SoundFixture.h"

namespace game::sound_test {
namespace {
using Type = SoundEvent::EventType;
using Op = void (SoundEvent::*)();

class SoundEventTest : public SoundFixture {
  protected:
    /// A sound event on an object of its own that the pointer can press.
    SoundEvent* Make(Type type, std::shared_ptr<engine::AudioClip> clip) {
        // The object sits at the screen centre, where the tests press.
        auto* e = TouchObject("Event")->AddComponent<SoundEvent>();
        e->type = type;
        e->clip = std::move(clip);
        return e;
    }
};

// This test and most others here build no manager themselves, so the first play has to bring one
// into being.
TEST_F(SoundEventTest, AMissingManagerIsMadeByTheFirstSound) {
    ASSERT_FALSE(SoundManager::IsInstance());
    Make(Type::complete, quarter)->PlayComplete();
    ASSERT_TRUE(SoundManager::IsInstance());
    EXPECT_EQ(SoundManager::instance()->gameObject()->name, "SoundManager");
    EXPECT_EQ(Plays(), 1);
}

TEST_F(SoundEventTest, OwnerMomentsSoundOnlyForTheirType) {
    struct Row {
        Type type;
        int play, check, complete;  // plays of one call each
    };
    const Row rows[] = {{Type::start, 1, 1, 0},
                        {Type::touchStart, 0, 1, 0},
                        {Type::touchStay, 0, 1, 0},
                        {Type::touchFinish, 0, 1, 0},
                        {Type::complete, 0, 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        for (auto [op, expected] : {std::pair<Op, int>{&SoundEvent::Play, r.play},
                                    {&SoundEvent::PlayCheck, r.check},
                                    {&SoundEvent::PlayComplete, r.complete}}) {
            // A new event for each call, because a guard left by the call before would block this
            // one.
            SoundEvent* e = Make(r.type, quarter);
            int before = Plays();
            (e->*op)();
            EXPECT_EQ(Plays() - before, expected);
        }
        // The five rows make 2 + 1 + 1 + 1 + 2 = 7 plays, more than the pool's five sources, so
        // without this pause the last ones would be refused.
        player.Step(kQuarterFrames);  // the row's sounds end before the next takes sources
    }
}

TEST_F(SoundEventTest, PointerMomentsComeThroughTheEventSystem) {
    struct Row {
        Type type;
        // The counts run on through the gesture: touchStay reads 0, 1, 1 because the drag plays
        // once and the release adds nothing.
        int afterDown, afterDrag, afterUp;  // plays so far
    };
    const Row rows[] = {{Type::start, 0, 0, 0},
                        {Type::touchStart, 1, 1, 1},
                        {Type::touchStay, 0, 1, 1},
                        {Type::touchFinish, 0, 0, 1},
                        {Type::complete, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        SoundEvent* e = Make(r.type, quarter);
        int before = Plays();
        player.Press(kCentre);
        player.Step();
        EXPECT_EQ(Plays() - before, r.afterDown);
        player.MoveTo(kCentre + engine::Vector2{30, 0});
        player.Step();
        EXPECT_EQ(Plays() - before, r.afterDrag);
        player.Release();
        player.Step();
        EXPECT_EQ(Plays() - before, r.afterUp);
        // Every row's object lies at the same spot, so the old one has to go before the next is
        // pressed. The frames after it let its sound end and give the source back.
        engine::Object::DestroyImmediate(e->gameObject());
        player.Step(kQuarterFrames);
    }
}

TEST_F(SoundEventTest, AGuardedPlayWaitsOneClipLengthEvenWhenHidden) {
    SoundEvent* e = Make(Type::start, half);
    e->Play();
    EXPECT_TRUE(e->isPlay);
    EXPECT_EQ(e->playIndex, 1);
    // After 29 of the clip's 30 frames the guard still holds and the second Play is dropped; the
    // 30th frame lifts it.
    player.Step(kHalfFrames - 1);
    e->Play();
    EXPECT_EQ(Plays(), 1) << "no overlap with itself";
    player.Step();
    EXPECT_FALSE(e->isPlay);
    e->Play();
    EXPECT_EQ(Plays(), 2);
    EXPECT_EQ(e->playIndex, 2);

    e->gameObject()->SetActive(false);
    EXPECT_TRUE(e->isPlay) << "hiding does not reset the guard";
    // The second play began just before the hiding, so its 30 frames end here. The guard is lifted
    // although the event's own object is inactive.
    player.Step(kHalfFrames);
    EXPECT_FALSE(e->isPlay) << "the finish arrives on the manager";
}

TEST_F(SoundEventTest, TwoPlayCompletesOverlap) {
    SoundEvent* e = Make(Type::complete, half);
    e->PlayComplete();
    e->PlayComplete();
    EXPECT_EQ(Plays(), 2);
    // Two of the five pooled sources are taken, which leaves three.
    EXPECT_EQ(Pool(SoundManager::instance()).size(), 3u) << "two sources sound at once";
    EXPECT_FALSE(e->isPlay);
}

TEST_F(SoundEventTest, ACompleteSoundRepeatsWhileProgressingAndOnceMoreAtTheEnd) {
    SoundEvent* e = Make(Type::complete, quarter);
    std::vector<int> playFrames;
    for (int frame = 0; frame < 2 * kQuarterFrames; ++frame) {
        int before = Plays();
        // Called every frame, as an owner reporting progress would. The play of frame 0 ends
        // within the step of frame 14, so the call in frame 15 is the next to sound.
        e->PlayCheck();
        if (Plays() > before) playFrames.push_back(frame);
        player.Step();
    }
    EXPECT_EQ(playFrames, (std::vector<int>{0, kQuarterFrames}));
    // The second play ended with the loop's last step; this one makes three.
    e->PlayComplete();
    EXPECT_EQ(Plays(), 3);
}

TEST_F(SoundEventTest, DraggingOnTouchStayPlaysOncePerClipLength) {
    Make(Type::touchStay, quarter);
    player.Press(kCentre);
    player.Step();
    std::vector<int> playFrames;
    for (int frame = 0; frame < 3 * (kQuarterFrames + 1); ++frame) {
        int before = Plays();
        // The first move jumps 12 pixels and already plays; each later one adds a pixel, so every
        // frame brings a new drag.
        player.MoveTo(kCentre + engine::Vector2{12.f + frame, 0});
        player.Step();
        if (Plays() > before) playFrames.push_back(frame);
        // Of five sources at most one is ever out, so the pool never falls below four.
        EXPECT_GE(Pool(SoundManager::instance()).size(), 4u) << "never two at once";
    }
    // A play ends in the frame-task phase, after that frame's drag: the next drag after it plays.
    EXPECT_EQ(playFrames, (std::vector<int>{0, kQuarterFrames + 1, 2 * (kQuarterFrames + 1)}));
}

TEST_F(SoundEventTest, WithoutAClipNothingSoundsAndNothingIsGuarded) {
    for (Type type : {Type::start, Type::touchStart, Type::touchStay, Type::touchFinish, Type::complete}) {
        SCOPED_TRACE(static_cast<int>(type));
        SoundEvent* e = Make(type, nullptr);
        e->Play();
        e->PlayCheck();
        e->PlayComplete();
        player.Drag({kCentre, kCentre + engine::Vector2{40, 0}}, 3);
        EXPECT_FALSE(e->isPlay);
        engine::Object::DestroyImmediate(e->gameObject());
    }
    EXPECT_FALSE(SoundManager::IsInstance()) << "the manager was never asked";
}

TEST_F(SoundEventTest, ARefusedGuardedPlayLiftsTheGuard) {
    for (auto [type, op] :
         {std::pair<Type, Op>{Type::start, &SoundEvent::Play}, {Type::complete, &SoundEvent::PlayCheck}}) {
        SCOPED_TRACE(static_cast<int>(type));
        SoundManager* m = SoundManager::instance();
        // Takes every source with half-second sounds, so the next play must be refused.
        for (int i = 0; i < m->sourceCountMax; ++i) m->PlayEffectSound(half, false, nullptr);
        SoundEvent* e = Make(type, quarter);
        int logged = capture.Count("No Sound Source");
        (e->*op)();
        EXPECT_EQ(capture.Count("No Sound Source"), logged + 1);
        // A refused play never calls its finish, so a guard left set here would silence the event
        // for good.
        EXPECT_FALSE(e->isPlay);

        player.Step(kHalfFrames);
        int before = Plays();
        (e->*op)();
        EXPECT_EQ(Plays(), before + 1) << "it sounds again once a source is free";
        EXPECT_TRUE(e->isPlay);
        // Lets this sound end, so that the next round again starts with all sources in the pool.
        player.Step(kQuarterFrames);
    }
}

}  // namespace
}  // namespace game::sound_test
