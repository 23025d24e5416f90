/*
 * Drives the engine's static systems through one run. The constructor sets up clocks, types and a
 * first scene; the various Step calls, Prepare and the gestures all end in Frame, which advances
 * time, dispatches input, runs the game's callbacks and then draws if the picture changed. The
 * destructor returns the shared systems to their start-up state. Because that state is static, one
 * player's setup or teardown affects any other alive at the same time.
 */
#include "engine/platform/Player.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/RewardedVideoScreen.h"
#include "engine/render/FontCache.h"
#include "engine/render/GUI.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/RewardedVideo.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "engine/system/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/video/VideoClip.h"

namespace engine {

Player::Player() : Player(Options{}) {}

Player::Player(Options options) : m_options(options), m_drawer(std::make_unique<SceneDrawer>()) {
    Time::Reset();
    RegisterEngineTypes();
    SceneFile::InstallAsSceneSource();
    SceneManager::AddLoadedScene(std::make_unique<Scene>("Untitled"));
    // The rewarded videos show on this player's screen and ask the device's store for the parents' choice.
    RewardedVideoService::SetPresenter(std::make_unique<RewardedVideoScreen>());
    // Gives true until a 0 is stored: a missing or unreadable choice falls back to 1.
    RewardedVideoService::SetParentsChoice(
        [] { return PlayerPrefs::GetInt(RewardedVideoService::kParentsChoiceKey, 1) != 0; });
}

Player::~Player() {
    // Quit is broadcast while the scenes are still loaded, so their objects can receive it; the
    // resets follow once the scenes are unloaded.
    Lifecycle::BroadcastApplicationQuit();
    SceneManager::UnloadAll();
    TaskScheduler::Reset();
    Lifecycle::Reset();
    // Each system back to its start-up state for the next run.
    EventSystem::Reset();
    Input::Reset();
    Screen::Reset();
    Resources::ClearCache();
    Sprite::ClearCache();
    Material::ClearCache();
    AnimationClip::ClearCache();
    AudioClip::ClearCache();
    Prefab::ClearCache();
    VideoClip::ClearCache();
    Physics2D::Reset();
    Animation::Reset();
    ParticleSystem::Reset();
    GUI::SetTarget(nullptr);
    SpriteRaster::Clear();
    FontCache::Clear();
    AudioListener::Reset();
    AnalyticsApp::Reset();
    RewardedVideoService::Reset();
    Application::Reset();
    Time::Reset();
}

void Player::SetRenderer(Renderer* renderer) {
    m_renderer = renderer;
    // A new renderer holds none of the earlier picture, so its first frame must count as changed.
    m_drawn.Forget();
}

void Player::Step() { Frame(m_options.frameTime); }

// A negative `dt` becomes 0, so the clocks cannot run backwards.
void Player::StepWith(float dt) { Frame(dt < 0 ? 0 : dt); }

void Player::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Player::RunSeconds(float seconds) {
    // Rounds to whole frames and runs at least one: at 1/60 s a frame, 0.5 s gives 30 frames,
    // while 0.001 s rounds to 0 and still runs 1.
    int frames = static_cast<int>(std::lround(seconds / m_options.frameTime));
    Step(frames < 1 ? 1 : frames);
}

void Player::Prepare() {
    Frame(0, true);
    // The list was built but never drawn, so nothing may be taken as already on screen.
    m_drawn.Forget();
}

void Player::BuildList() {
    // The scene, then OnGUI's immediate labels on top.
    m_drawer->Build(m_drawList);
    // The target is set just around the callbacks, so immediate labels land after the scene in the
    // list and no pointer to it is left behind.
    GUI::SetTarget(&m_drawList);
    Lifecycle::RunOnGUI();
    GUI::SetTarget(nullptr);
}

void Player::Frame(float dt, bool prepareOnly) {
    // Clocks: the frame's time is the time at its start.
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    // Scaled and real time part here: with `dt` 0.02 and timeScale 0.5, game time moves 0.01 and
    // real time 0.02.
    Time::deltaTime = dt * Time::timeScale;
    Time::timeExact += Time::deltaTime;
    Time::realtimeExact += dt;
    // The float clocks are copies of the running sums, so their rounding never feeds back into the
    // next frame.
    Time::time = static_cast<float>(Time::timeExact);
    Time::unscaledTime = Time::realtimeSinceStartup = static_cast<float>(Time::realtimeExact);

    SceneManager::CompletePendingLoads();
    // Input and pointer dispatch, then the engine's frame order.
    Input::BeginFrame();
    EventSystem::ProcessFrame();
    RewardedVideoService::RunFrame();  // the services' answers, before the updates that read them
    Lifecycle::RunStart();
    Physics2D::RunFrame();
    Lifecycle::RunUpdate();
    TaskScheduler::ResumeReady();
    Animation::SampleAll();
    ParticleSystem::SimulateAll();
    Lifecycle::RunLateUpdate();
    AudioSource::TickAll();  // sounds run on real time
    if (prepareOnly) {
        BuildList();  // makes the pictures
        m_drew = false;
    } else if (m_renderer) {
        BuildList();
        // Hold comes before Compare, so the comparison sees the list as it will be drawn.
        m_drawn.Hold(m_drawList);  // a slow movement shows a pixel at a time
        const FrameMemory::Change change = m_drawn.Compare(m_drawList);
        // A quitting frame is drawn even when unchanged; it then has no parts to draw, so the test
        // below sends it to a full Render.
        m_drew = change.any || Application::isQuitting();
        if (m_drew) {
            // Only the area that changed where the renderer keeps its picture.
            if (!change.any || change.whole ||
                !m_renderer->RenderParts(m_drawList, change.parts, change.area))
                m_renderer->Render(m_drawList);
            // Remembered just when drawn: after a skipped frame, the next comparison is still
            // against what the renderer shows.
            m_drawn.Remember(m_drawList);
            if (m_logChanges) LogChange(change);
        }
    } else {
        // OnGUI still runs without a renderer, with no draw list as its target.
        Lifecycle::RunOnGUI();
        m_drew = false;
    }
    // Destroys are flushed last, after the frame's updates and drawing have finished.
    Lifecycle::FlushDestroys();
}

void Player::LogChange(const FrameMemory::Change& change) const {
    std::string line = "frame " + std::to_string(Time::frameCount) + " draws";
    if (!change.any || change.whole) {
        Debug::Log(line + " the whole screen");
        return;
    }
    // Sums the parts' areas for the percentage: one part of 100x50 on a 1000x500 screen gives 1 %.
    // Overlapping parts would count twice.
    float covered = 0;
    for (const Rect& r : change.parts) {
        covered += r.width * r.height;
        line += " " + std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) +
                " at " + std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y));
    }
    // An empty list size would divide by zero, so it is reported as 0 %.
    const float screen = static_cast<float>(m_drawList.width) * static_cast<float>(m_drawList.height);
    Debug::Log(line + " (" + std::to_string(screen > 0 ? std::lround(100 * covered / screen) : 0) +
               " % of the screen)");
}

void Player::Press(Vector2 screen) {
    m_pointerDown = true;
    m_pointer = screen;
    Input::SetPointerState(0, m_pointerDown, m_pointer);
}

// Keeps the button state as it is, so this drags after Press and merely moves the pointer after
// Release.
void Player::MoveTo(Vector2 screen) {
    m_pointer = screen;
    Input::SetPointerState(0, m_pointerDown, m_pointer);
}

void Player::Release() {
    m_pointerDown = false;
    Input::SetPointerState(0, m_pointerDown, m_pointer);
}

// Press and release need a frame each; without the Step between them, the release would replace
// the press before a frame saw it.
void Player::Tap(Vector2 screen) {
    Press(screen);
    Step();
    Release();
    Step();
}

// With two points and 6 frames per segment this runs 8 frames: one for the press, six moves at 1/6
// to 6/6 of the way, and one for the release. A single point acts like Tap, and an empty path does
// nothing.
void Player::Drag(const std::vector<Vector2>& path, int framesPerSegment) {
    if (path.empty()) return;
    Press(path.front());
    Step();
    for (size_t i = 1; i < path.size(); ++i) {
        for (int f = 1; f <= framesPerSegment; ++f) {
            MoveTo(Vector2::Lerp(path[i - 1], path[i], static_cast<float>(f) / framesPerSegment));
            Step();
        }
    }
    Release();
    Step();
}

void Player::Pause(bool paused) { Lifecycle::BroadcastApplicationPause(paused); }

}  // namespace engine
