#pragma once
// Runs the game a frame at a time. Headless, it advances a virtual clock by a fixed step and takes
// scripted pointer gestures, so tests and the autoplay bot are exact. A frame whose picture is the one
// last drawn is not drawn again, one that changes part of it draws that part where the renderer can, and
// a slow movement is drawn a pixel at a time; the game's own frame runs all the same.
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameMemory.h"

namespace engine {

class Renderer;
class SceneDrawer;

class Player {
  public:
    struct Options {
        float frameTime = 1.f / 60.f;  // seconds of one headless frame
    };
    /// A fresh run: clocks at zero, the engine's types registered, an empty scene loaded.
    Player();
    explicit Player(Options options);
    /// Quits the run: OnApplicationQuit, then every scene and survivor is destroyed.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// One frame in the engine's order.
    void Step();
    void Step(int frames);
    /// One frame of `dt` seconds of real time (the window backend's clock).
    void StepWith(float dt);
    /// Frames until `seconds` of real time have passed.
    void RunSeconds(float seconds);
    /// A frame of no time that draws nothing but has every picture its draw list needs made: the scene
    /// loads, starts and is laid out, and its sprites are rasterised, so the next frame draws at once. It
    /// may run on another thread while nothing else runs the game (the window runs it while its renderer
    /// starts); the next frame draws the whole picture.
    void Prepare();
    float frameTime() const { return m_options.frameTime; }

    // Scripted pointer, in screen pixels with the origin at the bottom left. Each takes effect on the
    // next Step, as a finger on the screen would.
    void Press(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release();
    /// Press, one frame, release, one frame.
    void Tap(Vector2 screen);
    /// Press at the first point, move through the others over `framesPerSegment` frames each, release.
    void Drag(const std::vector<Vector2>& path, int framesPerSegment = 6);

    /// Sends OnApplicationPause to the loaded scenes.
    void Pause(bool paused);

    /// Draws each frame to `renderer` (not owned; nullptr: nothing is drawn, OnGUI still runs). A frame
    /// that would draw the picture already drawn is skipped, except the frame the game quits on.
    void SetRenderer(Renderer* renderer);
    /// The last frame's draw list as drawn, what moved less than a pixel where it shows (empty while no
    /// renderer is set).
    const DrawList& drawList() const { return m_drawList; }
    /// Whether the last frame was drawn to the renderer (its picture differed from the one before).
    bool drewLastFrame() const { return m_drew; }
    /// Draws the next frame even if its picture is unchanged (the window lost what it showed).
    void Redraw() { m_drawn.Forget(); }
    /// Logs, for each frame drawn, the boxes it draws again (a developer's look at what keeps a screen busy).
    void SetChangeLog(bool on) { m_logChanges = on; }

  private:
    void Frame(float dt, bool prepareOnly = false);
    void BuildList();
    void LogChange(const FrameMemory::Change& change) const;
    Options m_options;
    bool m_pointerDown = false;
    Vector2 m_pointer;
    Renderer* m_renderer = nullptr;
    std::unique_ptr<SceneDrawer> m_drawer;
    DrawList m_drawList;
    FrameMemory m_drawn;  // the picture the renderer holds
    bool m_drew = false;
    bool m_logChanges = false;
};

}  // namespace engine
