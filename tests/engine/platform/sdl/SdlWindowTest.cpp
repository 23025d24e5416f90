/*
 * Drives SdlWindow on the offscreen driver and checks what reaches the engine: input, screen size,
 * pausing, quitting, frame timing and presents. Input tests push SDL events through Send, which
 * pumps them and steps the player by a fixed time. Timing and drawing tests call Frame or Run,
 * which follow the real clock, and compare the renderer's count of presents before and after. The
 * fixture's one player serves whichever window is open; a test that reopens the window while
 * building a scene must give the player the new renderer itself.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Player.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "engine/system/Paths.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/Probe.h"
#include "support/TempDir.h"

namespace engine {
namespace {
// Quarters and halves of this size are whole pixels, which keeps the expected touch positions
// exact.
constexpr int kWidth = 320, kHeight = 180;

// Red while a finger is down, white otherwise; with `step`, also moves right a pixel every other frame.
class TouchTint : public Behaviour {
  public:
    bool step = false;
    void Update() override {
        auto* image = GetComponent<Image>();
        image->color = Input::touchCount() > 0 ? Color{1, 0, 0, 1} : Color::white();
        // Going by the frame count's parity makes any 20 frames in a row hold exactly 10 moves,
        // whichever frame comes first.
        if (step && Time::frameCount % 2 == 0) {
            auto* rt = static_cast<RectTransform*>(transform());
            rt->anchoredPosition.x += 1;
        }
    }
};

// Waits a second of game time and notes the real and game times it started and ended at.
class SecondWaiter : public Behaviour {
  public:
    // A zero endedAt also means the wait is not over; the test's loop polls it.
    std::uint64_t startedAt = 0, endedAt = 0;  // SDL ticks
    double gameTimeAtStart = 0, gameTimeAtEnd = 0;
    void Start() override { StartTask(Wait()); }
    FrameTask Wait() {
        // Both clocks are read at either end of the wait, so the two spans can be compared.
        startedAt = SDL_GetTicks64();
        gameTimeAtStart = Time::timeExact;
        co_await Seconds{1};
        endedAt = SDL_GetTicks64();
        gameTimeAtEnd = Time::timeExact;
    }
};

// A hidden window on the offscreen driver with SDL's software renderer: no display, no GPU needed.
class SdlWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window = test::OpenSoftwareWindow(kWidth, kHeight, &error);
        ASSERT_NE(window, nullptr) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    }
    void TearDown() override {
        window.reset();
        Input::Reset();
    }

    // Pushes the events, then runs one frame so Input turns the reports into this frame's state.
    void Send(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
        // number on an error.
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->PumpEvents(player);
        // The player is stepped directly with a fixed 1/60 s, so input tests do not depend on the
        // real clock.
        player.StepWith(1.f / 60);
    }
    static SDL_Event Finger(std::uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // An ordinary device number, unlike SDL_MOUSE_TOUCHID, so the event counts as a real
        // finger.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from its top left, while mouse
        // events carry pixels.
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Button(std::uint32_t type, std::uint8_t button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y, std::uint32_t state) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        return e;
    }
    static SDL_Event Key(std::uint32_t type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Window(std::uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    // A camera and a canvas with a white square in the middle that turns red under a finger, drawn to the
    // window once it is open.
    TouchTint* StillScene() {
        // While a window is still opening the member is null; the test then calls SetRenderer once
        // Open has returned.
        if (window) player.SetRenderer(&window->renderer());
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        GameObject* square = GameObject::Create("Square", canvas, true);
        static_cast<RectTransform*>(square->transform())->sizeDelta = {400, 400};
        square->AddComponent<Image>();
        return square->AddComponent<TouchTint>();
    }
    Color32 Pixel(int x, int y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!window->renderer().ReadPixels(rgba, w, h)) return {};
        return test::PixelAt(rgba, w, h, x, y);
    }
    // The count runs from the window's opening, so tests take it before and after and compare the
    // two.
    std::uint64_t presents() { return window->renderer().presents(); }

    // Declared before the window, so it is destroyed after it and outlives the windows a test
    // closes and reopens.
    Player player;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, OpeningHooksTheEngineUpAndClosingUnhooksIt) {
    EXPECT_EQ(window->width(), kWidth);
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    EXPECT_EQ(Application::platform(), Application::BuildPlatform());
    EXPECT_EQ(window->renderer().driverName(), "software");
    window.reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::Headless);
    // Starts before the call, so it catches the line that OpenURL logs once the window's handler
    // is gone.
    LogCapture capture;
    Application::OpenURL("https://example.org/");
    EXPECT_TRUE(capture.Contains("OpenURL https://example.org/"));  // logged again: no handler
}

// The game's first frame is prepared on another thread while the renderer starts, at the window's size;
// the window's first frame then draws it.
TEST_F(SdlWindowTest, TheFirstFrameIsPreparedWhileTheRendererStarts) {
    // Closes the window SetUp opened, so the member is null while the callback builds the scene.
    window.reset();
    std::thread::id preparedOn;
    int screenWidth = 0, screenHeight = 0;
    bool hookedUp = false;
    std::string error;
    window = test::OpenSoftwareWindow(kWidth, kHeight, &error, [&] {
        // The callback notes what it sees on its own thread, and the checks follow here after the
        // window has opened.
        preparedOn = std::this_thread::get_id();
        screenWidth = Screen::width();
        screenHeight = Screen::height();
        hookedUp = Application::platform() == Application::BuildPlatform();
        StillScene();
        player.Prepare();
    });
    ASSERT_NE(window, nullptr) << error;
    // A default id would mean that the callback did not run.
    EXPECT_NE(preparedOn, std::thread::id());
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    EXPECT_EQ(screenWidth, kWidth);
    EXPECT_EQ(screenHeight, kHeight);
    EXPECT_TRUE(hookedUp);
    // Preparing a frame presents nothing; the count goes to 1 with the first Frame below.
    EXPECT_EQ(presents(), 0u);
    player.SetRenderer(&window->renderer());
    window->Frame(player);
    EXPECT_EQ(presents(), 1u);
    EXPECT_TRUE(test::Near(Pixel(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
}

// On SDL's software renderer pictures are made at the size they are shown: the prepared frame's too, so the
// window's first frame draws the very picture the thread made.
TEST_F(SdlWindowTest, ThePreparedPicturesAreTheOnesTheRendererDraws) {
    window.reset();
    const std::filesystem::path dir = test::FreshTempDir("meadow-prepared");
    std::filesystem::create_directories(dir / "art");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // sprite is loaded.
    std::ofstream(dir / "art/box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60"><rect width="100" height="60" fill="#ff0000"/></svg>)";
    Paths::SetContent(dir);
    const Texture2D* prepared = nullptr;
    std::string error;
    window = test::OpenSoftwareWindow(kWidth, kHeight, &error, [&] {
        TouchTint* box = StillScene();
        // One pixel larger each way than the picture's own 100 × 60, so the size shown differs
        // from the size in the file.
        static_cast<RectTransform*>(box->transform())->sizeDelta = {101, 61};
        box->GetComponent<Image>()->sprite = Sprite::Load("art/box.svg", nullptr);
        player.Prepare();
        // Calling back() on an empty list is undefined, so the pointer stays null then and the
        // check below reports it.
        if (!player.drawList().commands.empty()) prepared = player.drawList().commands.back().texture;
    });
    ASSERT_NE(window, nullptr) << error;
    ASSERT_NE(prepared, nullptr);
    player.SetRenderer(&window->renderer());
    window->Frame(player);
    ASSERT_FALSE(player.drawList().commands.empty());
    EXPECT_EQ(player.drawList().commands.back().texture, prepared);
    // One cached picture means that the window's first frame did not make a second one beside the
    // thread's.
    EXPECT_EQ(SpriteRaster::cachedCount(), 1);
    window.reset();
    // The picture cache and the content folder are shared by the whole process, so they are put
    // back for the tests that follow.
    SpriteRaster::Clear();
    Paths::SetContent({});
    std::filesystem::remove_all(dir);
}

TEST_F(SdlWindowTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    Send({Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f)});
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);  // SDL's id becomes the lowest free finger number
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // 0.25 × 320 = 80 across. SDL counts down from the top and the engine up from the bottom, so
    // the height is (1 − 0.25) × 180 = 135.
    EXPECT_FLOAT_EQ(t.position.x, 80);
    EXPECT_FLOAT_EQ(t.position.y, 135);

    // Both events fall in one frame: the new finger takes number 1 because 0 is still held, and
    // finger 0 moves from (80, 135) to the middle.
    Send({Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{160, 90}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{240, 90}));

    Send({Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f)});
    // A lifted finger is still reported for one frame, as Ended, and its number is free from the
    // next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Send({Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});  // finger 0 is free again
    ASSERT_EQ(Input::touchCount(), 2);
    // An index is not a finger number: the finger still down keeps number 1 and comes first, and
    // the new one takes number 0 at index 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(SdlWindowTest, TheLeftButtonIsFingerZeroWhileNoRealFingerIsDown) {
    Send({Motion(10, 20, 0), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 10 + 0.5 across and 180 − 20 − 0.5 = 159.5 up.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.5f, 159.5f}));  // the pixel's centre
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Send({Motion(30, 20, SDL_BUTTON_LMASK)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vector3{30.5f, 159.5f, 0}));
    Send({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // With a real finger down, the mouse is only the mouse.
    Send({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    Send({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{160, 90}));  // still the finger
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The right button is a button and no touch.
    Send({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20)});
    Send({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlWindowTest, EventsSdlMadeUpFromTheOtherDeviceAreNotCountedTwice) {
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL marks a touch it made from the mouse with this id, and a mouse event made from a touch
    // with SDL_TOUCH_MOUSEID. Counting them would report one press twice.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    SDL_Event fromTouch = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Send({fromMouse, fromTouch});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlWindowTest, WheelAndKeys) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.preciseX = -1;
    SDL_Event flipped = wheel;
    // A flipped wheel reports its values negated, so −0.5 counts as +0.5. Both events fall in one
    // frame and add up to 2 + 0.5 = 2.5.
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = -0.5f;
    flipped.wheel.preciseX = 0;
    Send({wheel, flipped, Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_a)});
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{-1, 2.5f}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Send({Key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Send({Key(SDL_KEYDOWN, SDLK_AC_BACK)});  // the device's back key
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlWindowTest, KeyTable) {
    // The last entry stands for keys the engine has no code for, which map to None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_RETURN, KeyCode::Return}, {SDLK_SPACE, KeyCode::Space},        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},           {SDLK_z, KeyCode::Z},
        {SDLK_F12, KeyCode::F12},       {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_CAPSLOCK, KeyCode::None}};
    for (auto [sdl, key] : table) EXPECT_EQ(SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlWindowTest, TheCloseButtonQuits) {
    for (std::uint32_t type : {std::uint32_t{SDL_QUIT}, std::uint32_t{SDL_WINDOWEVENT}}) {
        // Clears the quit request of the pass before, so either event has to raise it by itself.
        Application::Reset();
        SDL_Event e = type == SDL_QUIT ? SDL_Event{} : Window(SDL_WINDOWEVENT_CLOSE);
        e.type = type;
        Send({e});
        EXPECT_TRUE(Application::isQuitting());
    }
    // A run that is already asked to quit runs no frame.
    int before = Time::frameCount;
    // The request from the loop's last pass still stands, so Run returns at once despite its 10
    // seconds.
    EXPECT_EQ(window->Run(player, 10), 0);
    EXPECT_EQ(Time::frameCount, before);
}

TEST_F(SdlWindowTest, MinimisingPausesAndRestoringResumes) {
    test::Probe::journal.clear();
    GameObject::Create("probe")->AddComponent<test::Probe>()->logUpdates = false;
    // A first step gets the probe's start-up callbacks over with, and the journal is cleared again
    // so that just the pause lines remain.
    player.StepWith(0.f);
    test::Probe::journal.clear();
    // The repeated event must not pause twice: the journal below holds a single pause.
    Send({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(window->minimized());
    int before = Time::frameCount;
    window->Frame(player);  // no game frames while nothing shows
    EXPECT_EQ(Time::frameCount, before);
    Send({Window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(test::Probe::journal,
              (std::vector<std::string>{"P.OnApplicationPause(true)", "P.OnApplicationPause(false)"}));
}

TEST_F(SdlWindowTest, ResizingFollowsTheDrawableSize) {
    SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), 400, 200);
    window->PumpEvents(player);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 200);
    Send({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    // The new size counts at once: 0.5 × 400 = 200 and 0.5 × 200 = 100.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 100}));
}

TEST_F(SdlWindowTest, FramesRunOnRealTimeCappedAfterAStall) {
    // Gives the next frame a time to measure from.
    window->Frame(player);
    SDL_Delay(250);
    window->Frame(player);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, SdlWindow::kMaxFrameTime);
    // The time cut off by the cap is not carried over, so this frame is short again.
    window->Frame(player);
    EXPECT_LT(Time::unscaledDeltaTime, SdlWindow::kMaxFrameTime);
    EXPECT_GT(Time::unscaledDeltaTime, 0.f);
}

TEST_F(SdlWindowTest, AStillScenePresentsNothingAndTheFirstTouchShowsOnTheNextFrame) {
    StillScene();
    window->Frame(player);
    EXPECT_TRUE(test::Near(Pixel(kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
    const std::uint64_t shown = presents();
    const std::uint64_t start = SDL_GetTicks64();
    int frames = 0;
    // One real second at about 60 frames a second; the bounds below leave room for a slow machine.
    for (; SDL_GetTicks64() - start < 1000; ++frames) window->Frame(player);
    EXPECT_EQ(presents(), shown);
    EXPECT_GE(frames, 50);  // the game ran at its rate all the while
    EXPECT_LE(frames, 62);

    SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // Pushed without Send, so that Frame itself has to pick the touch up and draw it in the same
    // call.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    window->Frame(player);
    EXPECT_EQ(presents(), shown + 1);
    EXPECT_TRUE(test::Near(Pixel(kWidth / 2, kHeight / 2), {255, 0, 0, 255}));
}

TEST_F(SdlWindowTest, AnAnimationIsPresentedEveryFrameItsPictureChanges) {
    StillScene()->step = true;
    window->Frame(player);
    const std::uint64_t shown = presents();
    // Half of these 20 frames move the square, and the still ones between them present nothing.
    for (int i = 0; i < 20; ++i) window->Frame(player);
    EXPECT_EQ(presents(), shown + 10);
}

TEST_F(SdlWindowTest, ShowingExposingResizingOrRestoringTheWindowDrawsItAgain) {
    StillScene();
    window->Frame(player);
    for (std::uint8_t event : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED,
                               SDL_WINDOWEVENT_RESTORED}) {
        // Lets anything left from the event before be drawn first, so the count starts from a
        // still window.
        window->Frame(player);
        const std::uint64_t shown = presents();
        SDL_Event e = Window(event);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        window->Frame(player);
        // A second frame shows that the event causes one redraw, not one a frame from then on.
        window->Frame(player);
        EXPECT_EQ(presents(), shown + 1) << int(event);
    }
}

TEST_F(SdlWindowTest, TheGameClockKeepsItsTimeWhileFramesAreSkipped) {
    // A renderer that claims vsync: nothing waits for it when nothing is presented.
    window.reset();
    // SDL reads the hint when the renderer is created, so it is set just before opening and reset
    // right after, which keeps it from later windows.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    std::string error;
    window = test::OpenSoftwareWindow(kWidth, kHeight, &error);
    SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_TRUE(window->vsync());

    StillScene();
    auto* waiter = GameObject::Create("waiter")->AddComponent<SecondWaiter>();
    window->Frame(player);  // the wait starts
    const std::uint64_t start = SDL_GetTicks64();
    const std::uint64_t shown = presents();
    long frames = 0;
    // The 3 s limit ends the loop if the wait does not finish.
    while (waiter->endedAt == 0 && SDL_GetTicks64() - start < 3000) {
        window->Frame(player);
        ++frames;
    }
    // The waiter changes nothing on screen, so a whole second of frames passes without a present.
    EXPECT_EQ(presents(), shown);
    // The game clock follows the real one; a busy machine may hold the process up between the two clocks.
    const double realSeconds = static_cast<double>(waiter->endedAt - waiter->startedAt) / 1000.0;
    const double gameSeconds = waiter->gameTimeAtEnd - waiter->gameTimeAtStart;
    EXPECT_GT(gameSeconds, 0.99);
    EXPECT_NEAR(gameSeconds, realSeconds, 0.1);
    EXPECT_LT(realSeconds, 1.3);
    EXPECT_LE(frames, 62);  // capped at the settings' 60 frames a second
    EXPECT_GE(frames, 30);  // and not held up by a vsync that never comes
}

TEST_F(SdlWindowTest, TargetFrameRateCapsTheLoop) {
    Application::targetFrameRate = 20;
    window->Frame(player);
    // Taken after a first frame, so opening costs are not part of the measured time.
    const std::uint64_t start = SDL_GetTicks64();
    for (int i = 0; i < 4; ++i) window->Frame(player);
    // Four frames of 50 ms; a late wake-up before `start` lets the next frame catch up on the schedule.
    EXPECT_GE(SDL_GetTicks64() - start, 150u);
}

TEST_F(SdlWindowTest, RunStopsAfterItsSecondsAndWritesTheLastFrame) {
    Application::targetFrameRate = 100;
    const auto png = test::FreshTempDir("sdl-window") / "shot.png";
    int before = Time::frameCount;
    // 0.1 s at 100 frames a second is about 10 frames; the bounds of 2 and 60 allow for a slow
    // start and still catch a loop that runs without its cap.
    EXPECT_EQ(window->Run(player, 0.1f, png.string()), 0);
    EXPECT_GE(Time::frameCount - before, 2);
    EXPECT_LT(Time::frameCount - before, 60);
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace
}  // namespace engine
