#pragma once
// The bot: plays the whole game by itself through the finger a child would use. It reads the scene to
// find where to touch (the active step's events, tools and targets, the lobby's entries, the popup's
// buttons) and acts only by pressing, moving and lifting that finger, at a child's speed. From the intro a
// run goes: the video, start, the daily popup, every lobby entry in turn with its game to the end, a
// cartoon watched and its rewards collected, the back key to the intro and out. Started on another scene
// it plays that scene's stages. A step (or any other wait) that does not finish within kBudget seconds of
// game time stops the run, with one line naming where it stood and what it still waited for.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
struct Rect;
}  // namespace engine

namespace game {

class EventBase;
class DecoGame;
class GameStage;
class GameStep;
class Tool;

class Autoplay : public engine::Behaviour {
  public:
    /// Seconds of game time a step may take.
    static constexpr float kBudget = 60;
    /// A child's finger: this share of the screen's height a second.
    static constexpr float kSpeed = 1.2f;

    enum class Outcome { Playing, Finished, Stuck };

    /// The bot, on an object that outlives scene changes, starting on the scene shown.
    static Autoplay* Begin();

    Outcome outcome() const { return m_outcome; }
    /// The line naming the scene, stage, step and the events still waited for, once stuck.
    const std::string& stuck() const { return m_stuck; }

  protected:
    void Start() override;

  private:
    engine::FrameTask Run();
    // The run's parts, in its order.
    engine::FrameTask IntoTheLobby();
    engine::FrameTask PlayEntry(std::string entry, int inner);
    engine::FrameTask WatchACartoon();
    engine::FrameTask BackAndOut();
    // A stage scene played until it goes on to another scene (or, opened on its own, its last step ends).
    engine::FrameTask PlayStages(std::string scene, bool alone);
    engine::FrameTask PlayStep(engine::Ref<GameStage> stage, engine::Ref<GameStep> step);
    engine::FrameTask PlayEvent(engine::Ref<GameStep> step, engine::Ref<EventBase> event);
    engine::FrameTask Decorate(engine::Ref<DecoGame> deco);
    // Play by the kind of touch.
    engine::FrameTask Carry(engine::Ref<engine::GameObject> thing, engine::Vector2 to);
    engine::FrameTask Hold(engine::Ref<Tool> tool, engine::Ref<engine::GameObject> on,
                           engine::Ref<GameStep> step, engine::Ref<EventBase> event);
    engine::FrameTask Rub(engine::Ref<Tool> tool, engine::Ref<engine::GameObject> area, bool dense = false);
    engine::FrameTask Tap(engine::Vector2 at);
    engine::FrameTask Slide(engine::Vector2 to);
    engine::FrameTask Wait(float seconds);
    engine::FrameTask PressBack();
    // Whether a wait that began at `since` is past the budget; then the run is stuck at `where` waiting
    // for `what`. (Waits poll it frame by frame: GCC frees temporaries in a co_await's arguments wrongly.)
    bool Late(float since, const std::string& where, const std::string& what);

    void Stick(const std::string& where, const std::string& what);
    bool stopped() const { return m_outcome != Outcome::Playing; }

    Outcome m_outcome = Outcome::Playing;
    std::string m_stuck;
    std::vector<std::string> m_played;  // the game scenes played in this run
    engine::Ref<EventBase> m_lastEvent;
    int m_tries = 0;  // plays of m_lastEvent so far
};

}  // namespace game
