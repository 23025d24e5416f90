// The overlay: the gold display and its counter, the loading cover's fades, the no-video notice and the
// sound switch with its saved state and the global audio pause.
#include "game/ui/UIGlobal.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "game/ui/UINumericChange.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {

class UIGlobalTest : public UIFixture {
  protected:
    // The purse is loaded before the overlay comes up. No frame is run here, so a test can still
    // see the state between creation and the first frame; the others step by themselves.
    UIGlobalTest() {
        Purse();
        MakeOverlay();
    }
};

// The notice is off as soon as the overlay becomes active, but the cover stays on until a frame
// has run, so the two checks on the cover must stand on either side of the step.
TEST_F(UIGlobalTest, CreationHidesTheNoticeAndTheFirstFrameHidesTheCoverAndGivesTheTextACounter) {
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(cover->activeSelf());
    player.Step();
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_NE(counter->GetComponent<UINumericChange>(), nullptr);
}

TEST_F(UIGlobalTest, TheCounterGoesToTheStoredGold) {
    player.Step();
    UserDataManager::instance()->AddGold(42);
    overlay->SetGoldInfo();
    player.RunSeconds(0.3f);
    EXPECT_EQ(counter->text, "42");
    overlay->ShowGold(false);
    EXPECT_FALSE(gold->activeSelf());
    overlay->AddGoldInfo(7);
    // No frame runs between the call and this check, unlike the visible case above, which is given
    // 0.3 seconds to count.
    EXPECT_EQ(counter->text, "7") << "a hidden display takes the value at once";
}

TEST_F(UIGlobalTest, TheGoldIconsScreenPositionComesThroughTheOverlaysCamera) {
    const engine::Vector3 at = overlay->GetGoldIconScreenPos();
    const engine::Vector3 expected = overlay->camera->WorldToScreenPoint(gold->transform()->position());
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    // 960 is half of the 1920-unit screen width. The display stands at x 6 and the camera at x 0,
    // so its point must lie beyond the middle.
    EXPECT_GT(at.x, 960) << "the display is right of the centre";
}

// One direction of the fade: the clip's length sets when the callback is due, and coverAfter says
// whether the cover stays on once it has played.
struct Fade {
    const char* name;
    bool show;
    float length;
    bool coverAfter;
};

class UIGlobalFadeTest : public UIGlobalTest, public testing::WithParamInterface<Fade> {};

TEST_P(UIGlobalFadeTest, TheCoverFadesAndFinishIsCalledWhenTheClipHasPlayed) {
    const Fade& fade = GetParam();
    player.Step();
    // The cover starts in the state opposite to the one asked for, so a fade in has to switch it
    // on before its clip can be seen.
    cover->SetActive(!fade.show);
    int finished = 0;
    overlay->ShowLoading(fade.show, [&finished] { ++finished; });
    auto* anim = cover->GetComponent<engine::Animation>();
    EXPECT_TRUE(anim->IsPlaying(fade.show ? UIGlobal::kFadeIn : UIGlobal::kFadeOut));
    EXPECT_TRUE(cover->activeSelf());
    // The two waits stand 0.05 seconds on either side of the clip's end: 0.45 and 0.55 for the
    // fade in, 0.20 and 0.30 for the fade out.
    player.RunSeconds(fade.length - 0.05f);
    EXPECT_EQ(finished, 0);
    player.RunSeconds(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cover->activeSelf(), fade.coverAfter);
}

INSTANTIATE_TEST_SUITE_P(Clips, UIGlobalFadeTest,
                         testing::Values(Fade{"In", true, kFadeInLength, true},
                                         Fade{"Out", false, kFadeOutLength, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIGlobalTest, AnInactiveOverlayHidesTheCoverAndCallsNothing) {
    player.Step();
    // The first frame has hidden the cover, so it is switched on by hand to give the call
    // something to hide.
    cover->SetActive(true);
    overlay->gameObject()->SetActive(false);
    int finished = 0;
    overlay->ShowLoading(true, [&finished] { ++finished; });
    // The overlay is switched on again and given a second, so a fade or callback that was merely
    // put off would show up.
    overlay->gameObject()->SetActive(true);
    player.RunSeconds(1);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(finished, 0);
}

TEST_F(UIGlobalTest, TheNoticeShowsForThreeSecondsAndTheFirstWaitToEndHidesIt) {
    overlay->ShowAdsNotReady();
    EXPECT_TRUE(notice->activeSelf());
    player.RunSeconds(2);
    // The second call comes at 2 seconds and does not extend the first wait: the notice is still
    // there at 2.9 and gone at 3.1, although the second wait alone would last until 5.
    overlay->ShowAdsNotReady();
    player.RunSeconds(0.9f);
    EXPECT_TRUE(notice->activeSelf());
    player.RunSeconds(0.2f);
    EXPECT_FALSE(notice->activeSelf()) << "the first call's wait ended";
}

TEST_F(UIGlobalTest, TheSoundButtonShowsAndHides) {
    overlay->ShowAudioButton(false);
    EXPECT_FALSE(button->activeSelf());
    overlay->ShowAudioButton(true);
    EXPECT_TRUE(button->activeSelf());
}

// A stored 0 means sound on and 1 means muted. Another value, such as 2, shows the off picture
// without pausing the sound, and the switch takes it back to 0.
struct Switch {
    const char* name;
    int stored;
    int after;
};

class UIGlobalSwitchTest : public UIGlobalTest, public testing::WithParamInterface<Switch> {};

TEST_P(UIGlobalSwitchTest, TheSwitchFlipsTheSavedStateThePauseAndThePictures) {
    const Switch& sw = GetParam();
    MakeSound();
    UserDataManager::instance()->SetAudioState(sw.stored);
    // The pause is set by hand to match the stored state, so the check after the switch sees a
    // real change for 0 and 1.
    engine::AudioListener::SetPause(sw.stored == 1);
    overlay->SetAudioState();
    EXPECT_EQ(on->activeSelf(), sw.stored == 0);
    EXPECT_EQ(off->activeSelf(), sw.stored != 0);
    overlay->OnAudioChange();
    EXPECT_EQ(UserDataManager::instance()->GetAudioState(), sw.after);
    EXPECT_EQ(engine::AudioListener::pause(), sw.after == 1);
    EXPECT_EQ(on->activeSelf(), sw.after == 0);
    EXPECT_EQ(off->activeSelf(), sw.after != 0);
    // Stored at once: a fresh read of the purse sees it.
    engine::PlayerPrefs::Close();
    // The store was closed above, so this load replaces the value in memory with the saved one.
    UserDataManager::instance()->Load();
    EXPECT_EQ(UserDataManager::instance()->GetAudioState(), sw.after);
}

INSTANTIATE_TEST_SUITE_P(States, UIGlobalSwitchTest,
                         testing::Values(Switch{"OnToMuted", 0, 1}, Switch{"MutedToOn", 1, 0},
                                         Switch{"OddToOn", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::ui_test
