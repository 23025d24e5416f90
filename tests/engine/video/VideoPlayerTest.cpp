/*
 * Runs a video player component inside a stepped game loop and checks which frame shows, when the
 * clip ends and what is reported on failure. The fixture makes a Player with a fixed frame time,
 * and a screen object whose events are counted. The first step after that starts playback at time
 * 0, so after n steps the clip stands at n - 1 frame times. Most of the step counts below rest on
 * this, on 10 frames a second and on a length of 0.5 s.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Player.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Paths.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "tests/engine/video/VideoFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using test::video::Describe;
using test::video::FrameColor;
using test::video::Near;

constexpr Color32 kWhite{255, 255, 255, 255};

class VideoPlayerTest : public test::video::VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        // A skip raised in the base set-up only returns from that function, so it has to be looked
        // for here before going on.
        if (IsSkipped()) return;
        NewRun(1.f / 60.f);
    }
    void TearDown() override {
        // The player goes first, while the content folder and its files still exist; the base
        // class then removes them.
        m_player.reset();
        VideoTest::TearDown();
    }
    void NewRun(float frameTime) {
        // Ends the run before and starts one with its own frame time. It leaves m_ends alone, so a
        // test that counts ends over several runs must zero it itself.
        m_player.reset();
        m_player.emplace(Player::Options{frameTime});
    }
    // A screen object with a RawImage and a player of `path` (none when empty) aimed at it.
    VideoPlayer* Screen(const std::string& path) {
        GameObject* go = GameObject::Create("Screen", nullptr, true);
        m_image = go->AddComponent<RawImage>();
        auto* video = go->AddComponent<VideoPlayer>();
        if (!path.empty()) {
            std::string error;
            // A failed load is only an EXPECT, so the object is still built and the test goes on
            // with a null clip.
            video->clip = VideoClip::Load(path, &error);
            EXPECT_NE(video->clip, nullptr) << error;
        }
        video->targetImage = m_image;
        // The listener writes to the fixture, so m_ends adds up over all the screens a test makes.
        video->loopPointReached.AddListener([this] { ++m_ends; });
        return video;
    }
    void Step(int frames = 1) { m_player->Step(frames); }
    // The frame colour low in the picture, and the white band at its top (row 0 is the bottom).
    static void ExpectShows(const VideoPlayer* video, int frame) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(video->texture(), nullptr);
        // The picture is 36 rows high and its top 10 rows are white, which makes them rows 26 to
        // 35 counted from the bottom. Row 33 lies in the band and row 4 well below it, both away
        // from the edge that lossy coding blurs.
        Color32 low = video->texture()->GetPixel32(32, 4), top = video->texture()->GetPixel32(32, 33);
        EXPECT_TRUE(Near(low, FrameColor(frame))) << "frame " << frame << " low pixel " << Describe(low);
        EXPECT_TRUE(Near(top, kWhite)) << "top pixel " << Describe(top);
    }

    std::optional<Player> m_player;
    // Not owned; it points at the image of the latest Screen call and is null before the first.
    RawImage* m_image = nullptr;
    int m_ends = 0;
};

TEST_F(VideoPlayerTest, ShowsTheLastFrameDueAndEndsOnTheFirstGameFrameAtTheLength) {
    // One timing to try, with what must show after each step. The length of the list also says
    // when the clip must end.
    struct Case {
        float frameTime;
        std::vector<int> frames;  // frame shown after each game frame; the last entry is the ending frame
    };
    // 10 fps against 60 Hz: a new frame every 6 game frames; 0.25 s game frames pass frames over; 1/60
    // and 0.1 round up as floats, so frames due at exactly k/10 show on time.
    const std::vector<Case> cases = {
        {1.f / 60.f,
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4}},
        {0.1f, {0, 1, 2, 3, 4, 4}},
        {0.25f, {0, 2, 4}},
    };
    for (const char* path : {"video/colors.webm", "video/colors.mp4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(c.frameTime));
            NewRun(c.frameTime);
            m_ends = 0;
            VideoPlayer* video = Screen(path);
            // Adding the component and setting its clip plays nothing yet; -1 means no frame has
            // been shown.
            EXPECT_EQ(video->frame(), -1) << "plays from its Start";
            const int last = static_cast<int>(c.frames.size()) - 1;
            for (int n = 0; n <= last; ++n) {
                Step();
                SCOPED_TRACE("game frame " + std::to_string(n));
                EXPECT_EQ(video->frame(), c.frames[static_cast<size_t>(n)]);
                EXPECT_EQ(video->isPlaying(), n < last);
                EXPECT_EQ(m_ends, n < last ? 0 : 1);
                // At the end the time is held at the length, 0.5, and does not run past it.
                EXPECT_NEAR(video->time(), n < last ? n * c.frameTime : 0.5, 1e-5);
                ExpectShows(video, c.frames[static_cast<size_t>(n)]);
            }
            EXPECT_EQ(m_image->texture, video->texture());
            EXPECT_EQ(video->texture()->width(), 64);
            EXPECT_EQ(video->texture()->height(), 36);
            // The version tells whether the texture was written again, which equal pixels could
            // not show.
            const auto version = video->texture()->version();
            // Well past the end: the player must neither start over nor raise its event a second
            // time.
            Step(30);
            EXPECT_FALSE(video->isPlaying());
            EXPECT_EQ(m_ends, 1) << "the end is reached once";
            EXPECT_EQ(video->frame(), 4);
            EXPECT_EQ(video->texture()->version(), version) << "the last frame stays";
            ExpectShows(video, 4);
        }
    }
}

// Once the clip is over, its last frame need not stay on the CPU: made again from the file, it is the same.
TEST_F(VideoPlayerTest, AnEndedClipsLastFrameIsMadeAgainFromTheFile) {
    for (const char* path : {"video/colors.webm", "video/colors.mp4"}) {
        SCOPED_TRACE(path);
        NewRun(1.f / 60.f);
        VideoPlayer* video = Screen(path);
        // Game frame 30 is at 0.5 s, so the 31st step is the one that ends the clip.
        Step(31);
        ASSERT_FALSE(video->isPlaying());
        // A copy, taken before the release so there is something to compare with afterwards.
        const std::vector<Color32> shown = video->texture()->GetPixels32();
        // The result must be true: were the pixels kept, the next check would only compare them
        // with themselves.
        ASSERT_TRUE(video->texture()->ReleasePixels());
        // Compared exactly and not with Near, since decoding the same frame twice must give the
        // same pixels.
        EXPECT_EQ(video->texture()->GetPixels32(), shown);
        ExpectShows(video, 4);
        // Released once more so that playing again has to begin from a texture without CPU pixels.
        video->texture()->ReleasePixels();
        video->Play();
        // No step lies between, so Play itself has to put up the first frame.
        EXPECT_EQ(video->frame(), 0);
        ExpectShows(video, 0);
    }
}

TEST_F(VideoPlayerTest, FitOutsideCoversTheImageInTheClipsShapeAndStretchFillsIt) {
    struct Case {
        VideoPlayer::AspectRatio mode;
        Vector2 box;
        bool cutsRows;  // the box is wider than the clip: rows are cut off, else columns
    };
    // The clip is 64x36. For the 800x100 box (8 to 1) the full 64 columns show and only 64 / 8 = 8
    // rows, a uv height of 8/36. For 100x800 the full 36 rows show and 36 / 8 = 4.5 columns, a uv
    // width of 4.5/64.
    const Case cases[] = {{VideoPlayer::AspectRatio::FitOutside, {800, 100}, true},
                          {VideoPlayer::AspectRatio::FitOutside, {100, 800}, false},
                          {VideoPlayer::AspectRatio::Stretch, {800, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
        NewRun(1.f / 60.f);
        VideoPlayer* video = Screen("video/colors.webm");
        video->aspectRatio = c.mode;
        // The cast is unchecked, so it relies on the screen object having a RectTransform. The
        // size is set before the step because uvRect is read straight after it.
        static_cast<RectTransform*>(m_image->transform())->sizeDelta = c.box;
        Step();
        ASSERT_NE(video->texture(), nullptr);
        const Rect uv = m_image->uvRect;
        if (c.mode == VideoPlayer::AspectRatio::Stretch) {
            EXPECT_EQ(uv, (Rect{0, 0, 1, 1}));
            continue;
        }
        // What shows has the box's shape in the clip's pixels, centred.
        const float shownW = uv.width * static_cast<float>(video->texture()->width());
        const float shownH = uv.height * static_cast<float>(video->texture()->height());
        EXPECT_NEAR(shownW / shownH, c.box.x / c.box.y, 1e-3f);
        // The side that is not cut must show whole.
        EXPECT_FLOAT_EQ(c.cutsRows ? uv.width : uv.height, 1);
        EXPECT_NEAR(uv.x + uv.width * 0.5f, 0.5f, 1e-6f);
        EXPECT_NEAR(uv.y + uv.height * 0.5f, 0.5f, 1e-6f);
    }
}

TEST_F(VideoPlayerTest, TimeScaleZeroHoldsThePicture) {
    VideoPlayer* video = Screen("video/colors.webm");
    Step(8);  // 7 game frames in: frame 1
    ASSERT_EQ(video->frame(), 1);
    // Version and time are taken while the clip runs, then compared exactly: 60 steps at scale
    // zero may not add even a rounding error.
    const auto version = video->texture()->version();
    const double time = video->time();
    Time::timeScale = 0;
    Step(60);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(video->frame(), 1);
    EXPECT_EQ(video->time(), time);
    EXPECT_EQ(video->texture()->version(), version) << "no frame is written while the clock stands";
    // The scale is static, so it has to be put back for the steps that follow.
    Time::timeScale = 1;
    // 7 + 5 = 12 game frames are 0.2 s, where frame 2 is due. Had the held steps counted, the clip
    // would be over by now.
    Step(5);
    EXPECT_EQ(video->frame(), 2);
    ExpectShows(video, 2);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtTheLength) {
    // The piped WebM has no index to seek by.
    for (const char* path : {"video/colors.mp4", "video/piped.webm"}) {
        SCOPED_TRACE(path);
        NewRun(1.f / 60.f);
        m_ends = 0;
        VideoPlayer* video = Screen(path);
        video->isLooping = true;
        Step(30);  // 29 game frames in
        EXPECT_EQ(video->frame(), 4);
        EXPECT_EQ(m_ends, 0);
        // The 31st step reaches 0.5 s. With looping on, the same step raises the event and shows
        // frame 0 at time 0, so the ending frame of the plain case has no step of its own.
        Step();
        EXPECT_TRUE(video->isPlaying());
        EXPECT_EQ(m_ends, 1);
        EXPECT_EQ(video->frame(), 0);
        EXPECT_NEAR(video->time(), 0, 1e-5);
        ExpectShows(video, 0);
        Step(6);
        EXPECT_EQ(video->frame(), 1);
        ExpectShows(video, 1);
        // With the 6 steps above this makes 90 game frames since the first restart, or three
        // lengths of 30. The ends go from 1 to 4 and the last step lands on a restart.
        Step(24 + 60);
        EXPECT_EQ(m_ends, 4);
        EXPECT_EQ(video->frame(), 0);
        EXPECT_TRUE(video->isPlaying());
        ExpectShows(video, 0);
    }
}

TEST_F(VideoPlayerTest, PauseHoldsPlayGoesOnAndStopGoesBackToTheStart) {
    VideoPlayer* video = Screen("video/colors.webm");
    Step(8);
    // The clip stands at game frame 7 here, and the 30 steps that follow would end it if they
    // counted.
    video->Pause();
    Step(30);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(video->isPaused());
    EXPECT_EQ(video->frame(), 1);
    video->Play();
    Step(5);  // 12 game frames of playing
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(video->frame(), 2);
    video->Stop();
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(video->frame(), -1);
    EXPECT_EQ(video->time(), 0);
    // Stop resets frame and time but leaves the texture as it was, so the picture from before is
    // still there.
    ExpectShows(video, 2);
    video->Play();
    EXPECT_EQ(video->frame(), 0) << "the first frame shows at once";
    ExpectShows(video, 0);
    // A full length is 30 game frames, so 31 are enough to end it.
    Step(31);
    EXPECT_FALSE(video->isPlaying());
    // One end in all: the Stop above must not have raised the event.
    EXPECT_EQ(m_ends, 1);
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedGivesOneClearErrorAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;  // done to video/colors.webm after it was loaded
        std::string clip;
        // Pieces that must each appear in the one logged line; the rest of the wording is left
        // open.
        std::vector<std::string> parts;
    };
    // The null function in the first case becomes an empty std::function, which is why it is
    // tested before the call below.
    const std::vector<Case> cases = {
        {"no clip", nullptr, "", {"VideoPlayer on /Screen: no clip to play"}},
        {"removed",
         [](const fs::path& f) { fs::remove(f); },
         "video/colors.webm",
         {"VideoPlayer on /Screen: video/colors.webm: cannot open the file", "No such file"}},
        {"overwritten",
         [](const fs::path& f) { std::ofstream(f) << "not a video any more"; },
         "video/colors.webm",
         {"VideoPlayer on /Screen: video/colors.webm: cannot open the file", "Invalid data"}},
        {"cut inside its first frame",
         [](const fs::path& f) { fs::resize_file(f, 500); },
         "video/colors.webm",
         {"VideoPlayer on /Screen: video/colors.webm: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun(1.f / 60.f);
        // The case before may have removed or ruined the file, so it is copied afresh. The cache
        // is cleared next so that the clip is read from this copy.
        fs::copy_file(test::video::ClipFolder() / "video/colors.webm", m_dir / "video/colors.webm",
                      fs::copy_options::overwrite_existing);
        VideoClip::ClearCache();
        VideoPlayer* video = Screen(c.clip);
        // Done between loading and the first step: the load succeeds and the failure comes when
        // playback opens or decodes the file.
        if (c.spoil) c.spoil(m_dir / "video/colors.webm");
        std::vector<std::string> received;
        // The listener refers to a local of this pass, so it may only be called while the pass
        // lasts.
        video->errorReceived.AddListener([&](const std::string& message) { received.push_back(message); });
        // Begins after the screen is set up, so only lines from playing are counted.
        LogCapture capture;
        Step();
        EXPECT_FALSE(video->isPlaying());
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].level, LogLevel::Error);
        for (const std::string& part : c.parts) EXPECT_TRUE(capture.Contains(part)) << capture.lines[0].text;
        // The log, the event and lastError must carry the same text, and the event must come
        // exactly once.
        EXPECT_EQ(received, std::vector<std::string>{capture.lines[0].text});
        EXPECT_EQ(video->lastError(), capture.lines[0].text);
        // A player that tried again on each frame would log more lines here.
        Step(40);
        EXPECT_EQ(capture.lines.size(), 1u) << "reported once";
        EXPECT_EQ(m_ends, 0);
        EXPECT_EQ(video->frame(), -1);
    }
}

TEST_F(VideoPlayerTest, AFileCutShortHoldsItsLastGoodFrameUntilTheLength) {
    const fs::path file = m_dir / "video/colors.webm";
    // Cut before the clip is loaded, unlike the spoiled files above, so the load itself must
    // accept the short file.
    fs::resize_file(file, fs::file_size(file) * 4 / 5);
    VideoPlayer* video = Screen("video/colors.webm");
    LogCapture capture;
    Step(30);
    EXPECT_TRUE(video->isPlaying());
    // The end still comes at the 31st step: the missing frames do not shorten the length.
    Step();
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(m_ends, 1);
    // The streamed text is only evaluated when the check fails, so lines[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(capture.lines.empty()) << capture.lines[0].text;
    EXPECT_GE(video->frame(), 0);
    EXPECT_LT(video->frame(), 4);
    ExpectShows(video, static_cast<int>(video->frame()));
}

TEST_F(VideoPlayerTest, ASceneFileSetsItUp) {
    std::vector<LoadError> errors;
    auto scene = SceneFile::Parse(R"(scene: intro
objects:
  - name: Screen
    rect: {size: [640, 360]}
    components:
      - RawImage: {}
      - VideoPlayer: {clip: video/colors.webm, isLooping: true, targetImage: .}
)",
                                  "scenes/intro.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // The scene is moved away, so the test looks its object up by name from here on.
    SceneManager::AddLoadedScene(std::move(scene));
    GameObject* screen = GameObject::Find("Screen");
    ASSERT_NE(screen, nullptr);
    auto* video = screen->GetComponent<VideoPlayer>();
    ASSERT_NE(video, nullptr);
    // The scene text does not mention playOnAwake, so this is the default; isLooping is set there.
    EXPECT_TRUE(video->playOnAwake);
    EXPECT_TRUE(video->isLooping);
    ASSERT_NE(video->clip, nullptr);
    EXPECT_EQ(video->clip->path, "video/colors.webm");
    // The target "." names the object itself, and the reference must resolve to the RawImage on
    // it.
    EXPECT_EQ(video->targetImage.get(), screen->GetComponent<RawImage>());
    // Seven steps reach game frame 6, at 0.1 s, where frame 1 is due.
    Step(7);
    EXPECT_EQ(video->frame(), 1);
    EXPECT_EQ(screen->GetComponent<RawImage>()->texture, video->texture());
}

TEST(VideoIntroTest, TheIntroInTheContentFolderPlays) {
    Player player;
    // There is no fixture here, so the content folder is put back to its default instead of a
    // temporary one.
    Paths::SetContent({});
    std::string error;
    auto clip = VideoClip::Load("video/intro.webm", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length, 4.5f, 0.05f);
    EXPECT_EQ(clip->width, 1280);
    EXPECT_EQ(clip->height, 720);
    EXPECT_NEAR(clip->frameRate, 30.f, 1e-3f);
    // The file must stay under 1 MiB (1048576 bytes).
    EXPECT_LT(fs::file_size(clip->fullPath), 1u << 20);
    GameObject* go = GameObject::Create("Intro", nullptr, true);
    auto* video = go->AddComponent<VideoPlayer>();
    video->clip = clip;
    // Frame 15 at 30 frames a second is due at 0.5 s, which the 31st step reaches at 60 steps a
    // second.
    player.Step(31);
    EXPECT_EQ(video->frame(), 15);
    Color32 sky = video->texture()->GetPixel32(640, 710);  // the top of the sky, #7fcbf7
    EXPECT_TRUE(test::video::Near(sky, {0x7f, 0xcb, 0xf7, 255})) << Describe(sky);
    VideoClip::ClearCache();
}

}  // namespace
}  // namespace engine
