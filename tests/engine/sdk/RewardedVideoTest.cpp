// The local rewarded-video service: answers on later frames, loads by the settings and the parents'
// choice, and a show that plays the cartoon full screen over the game, holds the game's sounds, rewards at
// the cartoon's end and closes by its button (after 5 s or at the end) or the back key.
#include "engine/sdk/RewardedVideo.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RewardedVideoScreen.h"
#include "engine/render/Camera.h"
#include "engine/system/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/CartoonFolder.h"
#include "support/WavFile.h"

namespace engine {
namespace {

// Everything the rewarded-video object tells, in order.
struct Heard {
    // Tests compare the whole list, so a missing, repeated or misplaced call fails them as surely
    // as a wrong one.
    std::vector<std::string> said;
    // The callbacks keep this object's address, so it must not be copied or moved once built; the
    // fixture constructs it in place with emplace.
    explicit Heard(RewardedVideoAd& ad) {
        ad.onAdLoaded = [this] { said.push_back("loaded"); };
        ad.onAdFailedToLoad = [this](const std::string&) { said.push_back("failed"); };
        ad.onAdOpening = [this] { said.push_back("opening"); };
        ad.onAdStarted = [this] { said.push_back("started"); };
        // The amount is cut to an int before it becomes text, since std::to_string of a double
        // would give "1.000000": an amount of 1 and the type "cartoon" read "rewarded 1 cartoon".
        ad.onAdRewarded = [this](double amount, const std::string& type) {
            said.push_back("rewarded " + std::to_string(static_cast<int>(amount)) + " " + type);
        };
        ad.onAdClosed = [this] { said.push_back("closed"); };
        ad.onAdLeavingApplication = [this] { said.push_back("left"); };
    }
};

// Whether the game's updates saw the back key's press.
struct BackKeyReader : Behaviour {
    // Counts frames in which the press edge was seen, not frames in which the key is held.
    int presses = 0;
    void Update() override { presses += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

// Each test calls Start itself instead of relying on SetUp, because the cartoons and settings
// differ from test to test. Until then player, ad and heard are empty, so Load and the checks need
// Start first.
class RewardedVideoTest : public testing::Test {
  protected:
    // A run over a content folder with these cartoons and service settings, a camera and a full-screen
    // button of the game under everything.
    void Start(std::initializer_list<const char*> cartoons,
               const std::string& settings = "{loadSeconds: 0.5}") {
        // The folder comes before the player and goes after it in TearDown, so the player's whole
        // life falls within the folder's.
        folder.emplace(cartoons, settings);
        player = std::make_unique<Player>();
        GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
        GameObject* game = GameObject::Create("Game", nullptr, true);
        game->AddComponent<Canvas>();
        game->AddComponent<Image>();
        // A tap that gets through to the game raises gameClicks, which is how a test sees whether
        // the cartoon's screen held it back.
        game->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        ad = RewardedVideoService::Instance();
        // Listening begins before any load is asked for, so no answer can be missed.
        heard.emplace(*ad);
    }
    // The player goes first, while the folder, the ad and heard still exist; a callback raised
    // during its shutdown would still find a live listener.
    void TearDown() override {
        player.reset();
        folder.reset();
    }
    // Loads and runs until the answer came.
    void Load() {
        // The answer never comes inside LoadAd; it needs the frames that follow.
        ad->LoadAd(AdRequest::Builder().AddTestDevice("SIMULATOR").Build(), "unit-1");
        // The settings used here all give loadSeconds as 0.5, so 0.6 s leaves a margin of 0.1 s. A
        // test with a longer load time could not use this helper as it stands.
        player->RunSeconds(0.6f);
    }
    // Where a part of the cartoon's screen is, in pixels.
    static Vector2 ScreenOf(GameObject* go) {
        // The result can go straight to Player::Tap; the depth in z is dropped. It goes through
        // Camera::main, which is one reason Start makes a camera.
        Vector3 s = Camera::main()->WorldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }

    std::optional<test::CartoonFolder> folder;
    std::unique_ptr<Player> player;
    std::shared_ptr<RewardedVideoAd> ad;
    // Optional because a Heard needs the ad, which exists only after Start.
    std::optional<Heard> heard;
    int gameClicks = 0;
};

// Checks the state on both sides of one Step: the call itself only queues the answer, and the next
// frame delivers it and turns IsInitialized true.
TEST_F(RewardedVideoTest, InitialisingCompletesOnALaterFrameWithAStatus) {
    Start({"short"});
    std::string status;
    RewardedVideoService::Initialize([&](const std::string& s) { status = s; });
    EXPECT_TRUE(status.empty()) << "never inside the call";
    EXPECT_FALSE(RewardedVideoService::IsInitialized());
    player->Step();
    EXPECT_FALSE(status.empty());
    EXPECT_TRUE(RewardedVideoService::IsInitialized());
}

// Three loads over two cartoons show the turn wrapping round: long, short, then long again. None
// is shown in between, so a new load replaces a cartoon that is still waiting.
TEST_F(RewardedVideoTest, ALoadAnswersAfterItsSecondsWithTheNextCartoon) {
    Start({"long", "short"});
    std::size_t answers = 0;
    for (const char* expected :
         {"video/rewards/long.webm", "video/rewards/short.webm", "video/rewards/long.webm"}) {
        ad->LoadAd(AdRequest::Builder().Build(), "unit-1");
        // 0.45 s is just short of the 0.5 s load time and 0.45 + 0.1 = 0.55 s just past it, so the
        // answer is pinned to that last tenth of a second.
        player->RunSeconds(0.45f);
        EXPECT_EQ(heard->said.size(), answers);
        player->RunSeconds(0.1f);
        // Exactly one more answer than before: the count goes 0 to 1, 1 to 2 and 2 to 3 over the
        // rounds.
        EXPECT_EQ(heard->said.size(), ++answers);
        ASSERT_TRUE(ad->IsLoaded());
        EXPECT_EQ(ad->loadedVideo(), expected);
    }
    EXPECT_EQ(heard->said, (std::vector<std::string>{"loaded", "loaded", "loaded"}));
    EXPECT_EQ(ad->loadRequests(), 3);
}

// What five loads in a row answer.
struct LoadCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits only.
    const char* name;
    const char* settings;
    bool withCartoons;
    int parentsChoice;  // the stored preference; -1: none stored
    std::vector<std::string> answers;
};

// GoogleTest finds this by its name and parameter type; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the ordinary fixture, so the cases share its Start and Load.
class RewardedVideoLoads : public RewardedVideoTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(RewardedVideoLoads, AnswerAsTheSettingsAndTheParentsSay) {
    const LoadCase& c = GetParam();
    if (c.withCartoons)
        Start({"short"}, c.settings);
    else
        Start({}, c.settings);
    // Stored after Start and before the first load. With -1 nothing is written, which tests the
    // default of a player whose parents were never asked: loading is allowed.
    if (c.parentsChoice >= 0) PlayerPrefs::SetInt(RewardedVideoService::kParentsChoiceKey, c.parentsChoice);
    // Each Load waits for its answer before the next begins, so the five answers come in the order
    // of the requests.
    for (int i = 0; i < 5; ++i) Load();
    EXPECT_EQ(heard->said, c.answers);
}

// Five entries to match the five loads in the test; the two counts have to change together.
const std::vector<std::string> kAllLoaded(5, "loaded");
const std::vector<std::string> kAllFailed(5, "failed");

// With failLoads: 2 the answers go round in threes, two failures and then a success, so loads 1 to
// 5 give failed, failed, loaded, failed, failed. The fourth shows that the count starts again
// after a success.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideoLoads,
    testing::Values(LoadCase{"Defaults", "{loadSeconds: 0.5}", true, -1, kAllLoaded},
                    LoadCase{"TwoFailuresBeforeEachSuccess",
                             "{loadSeconds: 0.5, failLoads: 2}",
                             true,
                             -1,
                             {"failed", "failed", "loaded", "failed", "failed"}},
                    LoadCase{"TurnedOff", "{loadSeconds: 0.5, enabled: false}", true, -1, kAllFailed},
                    LoadCase{"ParentsSaidNo", "{loadSeconds: 0.5}", true, 0, kAllFailed},
                    LoadCase{"ParentsSaidYes", "{loadSeconds: 0.5}", true, 1, kAllLoaded},
                    LoadCase{"NoCartoons", "{loadSeconds: 0.5}", false, -1, kAllFailed}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// The parents' choice counts again after the load, not just during it. A refused Show is silent:
// no screen, and neither an opening nor a failure is reported.
TEST_F(RewardedVideoTest, ALoadedCartoonIsNotShownOnceTheParentsSayNo) {
    Start({"short"});
    Load();
    ASSERT_TRUE(ad->IsLoaded());
    PlayerPrefs::SetInt(RewardedVideoService::kParentsChoiceKey, 0);
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    player->Step();
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);
    EXPECT_EQ(heard->said, std::vector<std::string>{"loaded"});
}

// Follows one cartoon from a Show with nothing loaded to the close by its button. The steps build
// on each other, so their order matters.
TEST_F(RewardedVideoTest, ACartoonPlaysFullScreenOverTheGameRewardsAtItsEndAndClosesByItsButton) {
    Start({"short"});
    ad->Show();
    player->Step();
    EXPECT_TRUE(heard->said.empty()) << "nothing loaded, nothing shown";
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);

    Load();
    ad->Show();
    // Checked before the next Step: Show uses the cartoon up at once, so another Show needs
    // another load.
    EXPECT_FALSE(ad->IsLoaded()) << "a cartoon is shown once";
    player->Step();
    EXPECT_EQ(heard->said, (std::vector<std::string>{"loaded", "opening", "started"}));
    // The pointer is good only while the cartoon is showing; the test leaves it alone after the
    // tap on the close button.
    RewardedVideoView* view = RewardedVideoScreen::Showing();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetComponent<Canvas>()->sortingOrder, RewardedVideoView::kSortingOrder);
    ASSERT_TRUE(view->player && view->player->isPlaying());
    EXPECT_EQ(view->picture->texture, view->player->texture());
    const Rect screen = static_cast<RectTransform*>(view->transform())->rect();
    const Rect picture = static_cast<RectTransform*>(view->picture->transform())->rect();
    // Only the height is compared, within one unit for rounding; the width is left open.
    EXPECT_NEAR(picture.height, screen.height, 1) << "as large as the screen allows";
    EXPECT_FALSE(view->closeButton->activeSelf());

    // The game's button fills the screen, so a tap that passed through would be counted wherever
    // it landed.
    player->Tap({640, 360});
    EXPECT_EQ(gameClicks, 0) << "the game under the cartoon takes no touch";
    // The frames stepped since Show have already played a little of the cartoon, so this run
    // carries it to its end.
    player->RunSeconds(test::kShortCartoon);
    EXPECT_EQ(heard->said.back(), "rewarded 1 cartoon");
    ASSERT_TRUE(view->closeButton->activeSelf()) << "at the end";
    player->Tap(ScreenOf(view->closeButton.get()));
    player->Step();
    EXPECT_EQ(heard->said.back(), "closed");
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);
    EXPECT_FALSE(ad->isShowing());
}

// Needs the long cartoon: the button must appear because of the time, not because the cartoon
// ended. The final list has no "rewarded" in it, which confirms that the end was never reached.
TEST_F(RewardedVideoTest, TheCloseButtonComesAfterFiveSecondsAndTheBackKeyClosesWithoutReward) {
    Start({"long"});
    auto* reader = GameObject::Create("Reader")->AddComponent<BackKeyReader>();
    Load();
    ad->Show();
    player->Step();
    RewardedVideoView* view = RewardedVideoScreen::Showing();
    ASSERT_TRUE(view);
    // With kCloseAfter at 5 s the checks fall at about 4.9 s and 5.1 s, on either side of the
    // moment the button appears.
    player->RunSeconds(RewardedVideoView::kCloseAfter - 0.1f);
    EXPECT_FALSE(view->closeButton->activeSelf());
    player->RunSeconds(0.2f);
    EXPECT_TRUE(view->closeButton->activeSelf());

    // The key goes down for one frame and up for the next, so the press edge exists in a single
    // Update, the one in which the reader must not see it.
    Input::SetKeyState(KeyCode::Escape, true);
    player->Step();
    Input::SetKeyState(KeyCode::Escape, false);
    player->Step();
    EXPECT_EQ(heard->said, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
    EXPECT_EQ(reader->presses, 0) << "the back key was the cartoon's";
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);

    // The same press again with the screen gone. The count going from 0 to 1 also proves that the
    // reader works, so the 0 above was no accident.
    Input::SetKeyState(KeyCode::Escape, true);
    player->Step();
    Input::SetKeyState(KeyCode::Escape, false);
    EXPECT_EQ(reader->presses, 1) << "with no cartoon the game has it again";
}

TEST_F(RewardedVideoTest, TheGamesSoundsWaitWhileTheCartoonsOwnPlays) {
    Start({"long"});
    // 8000 * 30 samples at 8000 a second make 30 s of sound, far longer than the test runs, so the
    // music cannot fall silent by reaching its end.
    test::WriteWav(folder->dir / "music.wav", 8000, 1, 8000 * 30);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("music.wav", nullptr);
    music->loop = true;
    music->Play();
    Load();
    ad->Show();
    player->Step();
    RewardedVideoView* view = RewardedVideoScreen::Showing();
    ASSERT_TRUE(view && view->player);
    EXPECT_TRUE(view->player->soundPlaying()) << "the cartoon's sound";
    EXPECT_FALSE(music->isPlaying());
    // An unchanged time after two seconds shows that the music is held at its place, not merely
    // muted while it runs on.
    const float heldAt = music->time();
    player->RunSeconds(2);
    EXPECT_FLOAT_EQ(music->time(), heldAt);
    // Closes the view directly, without button or key; the step after it lets the sounds come
    // back.
    view->Close();
    player->Step();
    EXPECT_TRUE(music->isPlaying()) << "going on after the close";
}

}  // namespace
}  // namespace engine
