/*
 * Plays the game with a simulated finger and ends with an outcome. Run picks the route: from the
 * intro it goes through the lobby's entries, a cartoon and the way out, while another first scene
 * is played alone. PlayStages finds the step that is running, PlayStep chooses what to do next in
 * it, and PlayEvent turns an awaited event into a tap, carry, hold or rub. These are frame tasks
 * that await one another, so gestures follow in sequence on the one shared finger. A wait that
 * outlasts its budget ends in Stick, so callers check stopped() after awaiting.
 */
#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/app/GameSelect.h"
#include "game/app/SceneList.h"
#include "game/autoplay/Touch.h"
#include "game/data/UserDataManager.h"
#include "game/deco/DecoGame.h"
#include "game/deco/DecoItems.h"
#include "game/deco/DecoTrashBox.h"
#include "game/deco/UIDecoItem.h"
#include "game/deco/UIDecoList.h"
#include "game/events/BrushTarget.h"
#include "game/events/ButtonToFill.h"
#include "game/events/Easel.h"
#include "game/events/ImageDrawing.h"
#include "game/events/RemoveImage.h"
#include "game/events/RemoveImage2.h"
#include "game/events/ScratchCard.h"
#include "game/events/TouchToAlpha.h"
#include "game/events/TouchToAnim.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToBrush.h"
#include "game/events/TouchToBrushTarget.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToFill.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/events/TouchToReward.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCharacter.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"
#include "game/stage/Tool.h"
#include "game/stage/ToolAnim.h"
#include "game/stage/ToolBrush.h"
#include "game/stage/ToolTouch.h"
#include "game/ui/UILobbyVideoAds.h"
#include "game/ui/UIPageRewardVideo.h"
#include "game/ui/UIPopupDailyReward.h"

namespace game {
using autoplay::Finger;
using autoplay::OnScreen;
using autoplay::ScreenOf;
using engine::FrameTask;
using engine::GameObject;
using engine::NextFrame;
using engine::Ref;
using engine::Vector2;

namespace {

// Unscaled time keeps the budgets running while the game slows or pauses its own clock.
float Now() { return engine::Time::unscaledTime; }

float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene()->name(); }

const std::string& LobbyName() { return SceneList::instance()->lobby.SceneName(); }

// The object's path from its scene's root, as scene files name it.
std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    // Each parent's name goes in front: Start below Intro below GameManager gives
    // "GameManager/Intro/Start".
    for (const engine::Transform* up = go->transform()->parent(); up; up = up->parent())
        path = up->gameObject()->name + "/" + path;
    return path;
}

// Searches whichever scene is active at the call, so a stored path still works after the lobby has
// been loaded again. Callers check for null.
GameObject* InActiveScene(const std::string& path) {
    return engine::SceneManager::GetActiveScene()->Find(path);
}

template <class T>
std::vector<T*> Showing(GameObject* root) {
    std::vector<T*> out;
    // A null or inactive root gives an empty list, so callers may pass either.
    if (root && root->activeInHierarchy())
        for (T* c : root->GetComponentsInChildren<T>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

template <class T>
std::vector<T*> ShowingInScene() {
    std::vector<T*> out;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Roots are taken in scene order, so the first match is also the first by root; callers that
    // use front() depend on this.
    for (int i = 0; i < scene->rootCount(); ++i)
        for (T* c : Showing<T>(scene->GetRoot(i))) out.push_back(c);
    return out;
}

// The shown button whose click calls a method of this name ("OnNext" matches "UIDecoList.OnNext").
engine::Button* ButtonCalling(const std::string& method, GameObject* under = nullptr) {
    auto buttons = under ? Showing<engine::Button>(under) : ShowingInScene<engine::Button>();
    for (engine::Button* b : buttons)
        for (const auto& call : b->onClick.persistentCalls) {
            // The name must be the whole method or follow a dot. For "UIDecoList.OnNext" the 17
            // characters less 6 put the dot at index 10, while "GoOnNext" fails because an "o"
            // stands there. The size test comes first because the unsigned subtraction would wrap
            // for a shorter name.
            const std::string& m = call.method;
            if (m.size() >= method.size() &&
                m.compare(m.size() - method.size(), method.size(), method) == 0 &&
                (m.size() == method.size() || m[m.size() - method.size() - 1] == '.'))
                return b;
        }
    return nullptr;
}

// An event counts as unfinished while its step still lists it. Only addresses are compared, so the
// event itself is not read.
bool Pending(const GameStep* step, const EventBase* event) {
    return std::any_of(step->eventList.begin(), step->eventList.end(),
                       [&](const Ref<EventBase>& e) { return e.get() == event; });
}

template <class T>
Tool* StepTool(const GameStep* step) {
    // An empty entry casts to null and is skipped. With T as Tool itself, this returns the first
    // active tool of whatever kind.
    for (const Ref<Tool>& t : step->toolList)
        if (auto* tool = dynamic_cast<T*>(t.get()); tool && tool->gameObject()->activeInHierarchy())
            return tool;
    return nullptr;
}

// The tool that acts on `event`: the kind it needs first, else any tool of the step.
Tool* ToolFor(const GameStep* step, const EventBase* event) {
    // A wand fits if it has no target or its target is this very object. If none fits, the search
    // goes on to the general choice below.
    if (dynamic_cast<const TouchToAnim*>(event)) {
        for (const Ref<Tool>& t : step->toolList)
            if (auto* wand = dynamic_cast<ToolAnim*>(t.get());
                wand && wand->gameObject()->activeInHierarchy() &&
                (!wand->target || wand->target.get() == event->gameObject()))
                return wand;
    }
    // Brush events get a brush or null; another kind of tool is not offered in its place.
    if (dynamic_cast<const TouchToBrush*>(event) || dynamic_cast<const TouchToBrushTarget*>(event))
        return StepTool<ToolBrush>(step);
    // A touch tool is preferred, and after it the first active tool in the step's order.
    if (Tool* carrier = StepTool<ToolTouch>(step)) return carrier;
    for (const Ref<Tool>& t : step->toolList)
        if (t && t->gameObject()->activeInHierarchy()) return t.get();
    return nullptr;
}

// "TouchToBrush Mud, TouchToFill Pot": the events a step still waits for.
std::string Waited(const GameStep* step) {
    std::string out;
    for (const Ref<EventBase>& e : step->eventList) {
        if (!e) continue;
        if (!out.empty()) out += ", ";
        out += engine::TypeNameOf(typeid(*e)) + " " + e->gameObject()->name;
    }
    // With one event and a run the text reads "TouchToFill Pot, the run's end"; with neither it
    // falls back to "its finish".
    if (!step->itemRunGameList.empty()) out += out.empty() ? "the run's end" : ", the run's end";
    return out.empty() ? "its finish" : out;
}

std::string Where(const GameStage* stage, const GameStep* step) {
    return "scene " + ActiveSceneName() + ", stage " + (stage ? stage->gameObject()->name : "-") + ", step " +
           (step ? step->gameObject()->name : "-");
}

// The step of a stage of the scene that is playing now, and its stage.
GameStep* ActiveStep(GameStage*& stageOut) {
    for (GameStage* stage : ShowingInScene<GameStage>()) {
        // A stage whose index lies outside its steps, before the first or past the last, has
        // nothing playing and is passed over.
        if (stage->currentStep < 0 || stage->currentStep >= static_cast<int>(stage->steps.size())) continue;
        GameStep* step = stage->steps[static_cast<size_t>(stage->currentStep)].get();
        // `start` marks a step as running. stageOut is written only here, so callers must not rely
        // on it when the result is null.
        if (step && step->start) {
            stageOut = stage;
            return step;
        }
    }
    return nullptr;
}

// The first waited-for event a finger can play now.
EventBase* Playable(const GameStep* step) {
    // List order decides: the first event that passes the tests is played, and those passed over
    // are looked at again on the next call.
    for (const Ref<EventBase>& e : step->eventList) {
        if (!e || !e->gameObject()->activeInHierarchy()) continue;
        // A piece whose touchMove is off cannot be carried at present, so a later event gets its
        // turn. The collision case below follows the same rule.
        if (auto* point = dynamic_cast<TouchToPoint*>(e.get()); point && !point->touchMove) continue;
        if (auto* hit = dynamic_cast<TouchToCollision*>(e.get()); hit && !hit->touchMove) continue;
        // The finger presses at the object's screen position, so an object out of view is left for
        // later.
        if (!OnScreen(ScreenOf(e->gameObject()))) continue;
        return e.get();
    }
    return nullptr;
}

// A target of a carried object that is still to be visited and is in view.
GameObject* NextPoint(TouchToPoints* points) {
    for (const Ref<GameObject>& t : points->targetList)
        if (t && t->activeInHierarchy() && OnScreen(ScreenOf(t.get()), ScreenHeight() * 0.05f))
            return t.get();
    // Null means no active target is in view, and PlayStep then leaves this object alone.
    return nullptr;
}

// The scratch card whose rubbing fills `event`, if one does.
ScratchCard* CardFilling(const EventBase* event) {
    // The link runs from card to event, so the cards are searched. A cleared card, or one without
    // its `card` object, does not count.
    for (ScratchCard* card : ShowingInScene<ScratchCard>())
        if (card->scratch.get() == event && !card->cleared && card->card) return card;
    return nullptr;
}

// The easel whose drawing fills `event`, if one does.
Easel* EaselFilling(const EventBase* event) {
    for (Easel* easel : ShowingInScene<Easel>())
        if (easel->drawingTime.get() == event) return easel;
    return nullptr;
}

// A crayon of the easel that lies ready in the step.
Tool* CrayonOf(const Easel* easel) {
    // A crayon must be active and carry a Tool, since Rub needs one to hold; otherwise the next is
    // tried.
    for (const EaselCrayon& c : easel->crayons)
        if (c.crayon && c.crayon->activeInHierarchy())
            if (auto* tool = c.crayon->GetComponent<Tool>()) return tool;
    return nullptr;
}

// The places a carried piece may still go to: its own, then each further place not yet taken.
std::vector<GameObject*> FreePlaces(const TouchToPoint* point) {
    std::vector<GameObject*> out;
    // Without further places the target only has to be active. With them, a place whose colliders
    // are all disabled counts as taken, and one that has no collider counts as free. If the own
    // place is taken and one of two others is still enabled, the list holds just that one.
    auto free = [&](GameObject* place) {
        if (!place || !place->activeInHierarchy()) return false;
        if (point->moreTargets.empty()) return true;
        auto colliders = place->GetComponents<engine::Collider2D>();
        return colliders.empty() || std::any_of(colliders.begin(), colliders.end(),
                                                [](engine::Collider2D* c) { return c->enabled(); });
    };
    if (free(point->target.get())) out.push_back(point->target.get());
    for (const Ref<GameObject>& more : point->moreTargets)
        if (free(more.get())) out.push_back(more.get());
    return out;
}

}  // namespace

Autoplay* Autoplay::Begin() {
    GameObject* go = GameObject::Create("Autoplay");
    // The run spans many scenes, so the object that carries its task must survive each load.
    Object::DontDestroyOnLoad(go);
    return go->AddComponent<Autoplay>();
}

void Autoplay::Start() { StartTask(Run()); }

void Autoplay::Stick(const std::string& where, const std::string& what) {
    // The first report stands: a later one changes neither the outcome nor the message.
    if (stopped()) return;
    // Lifted here because the gesture that was under way may not get to its own release.
    Finger::Release();
    m_outcome = Outcome::Stuck;
    m_stuck = "autoplay: " + where + " did not finish within " + std::to_string(static_cast<int>(kBudget)) +
              " s; waiting for " + what;
    engine::Debug::Log(m_stuck);
    engine::Application::Quit();
}

bool Autoplay::Late(float since, const std::string& where, const std::string& what) {
    // Spending exactly the budget is still in time. A true result means the run has already been
    // stopped, so the caller only has to return.
    if (Now() - since <= kBudget) return false;
    Stick(where, what);
    return true;
}

// Real seconds, so a pause in the game's own time does not stretch the wait.
FrameTask Autoplay::Wait(float seconds) { co_await engine::RealSeconds{seconds}; }

FrameTask Autoplay::Tap(Vector2 at) {
    // The press lasts two frames and the release gets one more, so code that polls the finger once
    // a frame can see both before the next gesture begins.
    Finger::Press(at);
    co_await NextFrame{};
    co_await NextFrame{};
    Finger::Release();
    co_await NextFrame{};
}

// The finger, down, moves to `to` at a child's speed.
FrameTask Autoplay::Slide(Vector2 to) {
    const Vector2 from = Finger::at();
    // kSpeed counts screen heights per second, which makes the pace independent of resolution. The
    // floor of 1/240 s keeps the step above zero when a frame reports no time, as the next line
    // divides by it.
    const float step = kSpeed * ScreenHeight() * std::max(engine::Time::unscaledDeltaTime, 1.f / 240);
    // With a step of 20 pixels, 150 pixels take ceil(7.5) = 8 frames, while 30 pixels take 4
    // instead of 2, so short drags still pass through points in between.
    const int frames = std::max(4, static_cast<int>(std::ceil((to - from).magnitude() / step)));
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 to `frames` makes the last move land on `to` itself, without rounding
        // drift from summed steps.
        Finger::MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        co_await NextFrame{};
    }
}

FrameTask Autoplay::PressBack() {
    // Down for one frame and up for the next, so two calls in a row remain two separate presses.
    engine::Input::SetKeyState(engine::KeyCode::Escape, true);
    co_await NextFrame{};
    engine::Input::SetKeyState(engine::KeyCode::Escape, false);
    co_await NextFrame{};
}

FrameTask Autoplay::Run() {
    co_await NextFrame{};
    const std::string first = ActiveSceneName();
    // Opened on another scene, or without a SceneList to name the intro, the run consists of that
    // one scene.
    if (!SceneList::IsInstance() || first != SceneList::instance()->intro.SceneName()) {
        co_await PlayStages(first, true);
        if (!stopped()) m_outcome = Outcome::Finished;
        co_return;
    }
    co_await IntoTheLobby();
    if (stopped()) co_return;
    std::vector<std::string> entries;
    // Paths are kept instead of pointers because the lobby is left for each game and its objects
    // are replaced when it loads again.
    for (GameSelect* entry : ShowingInScene<GameSelect>()) entries.push_back(PathOf(entry->gameObject()));
    for (const std::string& entry : entries) {
        // Passing -1 asks for the inner games not yet played, should the entry open a selection
        // screen.
        co_await PlayEntry(entry, -1);
        if (stopped()) co_return;
    }
    co_await WatchACartoon();
    if (stopped()) co_return;
    co_await BackAndOut();
    if (!stopped()) m_outcome = Outcome::Finished;
}

FrameTask Autoplay::IntoTheLobby() {
    const std::string intro = ActiveSceneName();
    auto start = [] {
        // The button counts only once it is active, so the wait below lasts until the intro really
        // offers it.
        GameObject* go = GameObject::Find("GameManager/Intro/Start");
        return go && go->activeInHierarchy() ? go : nullptr;
    };
    // The waiting pattern of this file: the loop header starts the clock, the condition is tried
    // once a frame, and Late stops the run with a message when the budget is spent.
    for (const float since = Now(); !([&] { return start() != nullptr; })();) {
        if (Late(since, "scene " + intro + ", the intro video", "the start button")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(0.5f);
    co_await Tap(ScreenOf(start()));
    for (const float since = Now(); !([] { return autoplay::SceneShown(LobbyName()); })();) {
        if (Late(since, "scene " + intro + ", start", "the lobby")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(1);
    // The first lobby of the day: the daily popup; its gold comes half a second later.
    auto popups = ShowingInScene<UIPopupDailyReward>();
    if (!popups.empty()) {
        // Held as a Ref because closing may destroy the popup; the wait below takes a dead Ref as
        // closed.
        Ref<GameObject> popup(popups.front()->gameObject());
        co_await Wait(0.6f);
        engine::Button* ok = nullptr;
        // The first button is the fallback, and one named "OK" replaces it wherever it stands in
        // the order.
        for (engine::Button* b : Showing<engine::Button>(popup.get()))
            if (!ok || b->gameObject()->name == "OK") ok = b;
        if (ok) co_await Tap(ScreenOf(ok->gameObject()));
        for (const float since = Now(); !([popup] { return !popup || !popup->activeInHierarchy(); })();) {
            if (Late(since, "scene lobby, the daily popup", "its close")) co_return;
            co_await NextFrame{};
        }
        if (stopped()) co_return;
        co_await Wait(2);
    }
}

// Entry `entry` of the lobby, brought into view with the arrows and tapped; on a game-selection screen
// its entry `inner` (or each in turn, for -1, those whose game this run has not played yet).
FrameTask Autoplay::PlayEntry(std::string entry, int inner) {
    // On a screen 1920 wide the margin is 249.6: an entry at x = 100 asks for the left arrow, one
    // at 1700 lies beyond 1670.4 and asks for the right.
    const float margin = static_cast<float>(engine::Screen::width()) * 0.13f;
    // At most eight arrow taps, so an entry that never comes into view cannot hold the loop; the
    // check after it reports the failure.
    for (int tap = 0; tap < 8; ++tap) {
        GameObject* go = InActiveScene(entry);
        if (!go) break;
        const float x = ScreenOf(go).x;
        engine::Button* arrow = nullptr;
        if (x < margin) arrow = ButtonCalling("OnLeft");
        if (x > static_cast<float>(engine::Screen::width()) - margin) arrow = ButtonCalling("OnRight");
        if (!arrow) break;
        co_await Tap(ScreenOf(arrow->gameObject()));
        // The list needs time to move, because the next round measures the entry's position again.
        co_await Wait(1.2f);
    }
    const Ref<GameObject> go(InActiveScene(entry));
    auto* select = go ? go->GetComponent<GameSelect>() : nullptr;
    if (!select || !go->activeInHierarchy() || !OnScreen(ScreenOf(go.get()))) {
        Stick("scene " + ActiveSceneName() + ", entry " + entry, "the entry on screen");
        co_return;
    }
    // Copied before the tap, as the entry goes away with its scene while the name is still needed
    // for waiting.
    const std::string game = select->gameScene.SceneName();
    engine::Debug::Log("autoplay: " + entry + " opens " + game);
    co_await Tap(ScreenOf(go.get()));
    for (const float since = Now(); !([game] { return autoplay::SceneShown(game); })();) {
        if (Late(since, "scene " + ActiveSceneName() + ", entry " + entry, "scene " + game)) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    // Entries in the scene just opened mark it as a selection screen; without any, the scene is
    // the game itself.
    auto choices = ShowingInScene<GameSelect>();
    std::string played = game;
    std::vector<int> later;  // a game-selection screen's further games, each from the lobby's entry again
    if (!choices.empty()) {
        std::vector<int> turns;
        if (inner >= 0) {
            turns.push_back(inner);
        } else {
            for (size_t i = 0; i < choices.size(); ++i)
                if (std::find(m_played.begin(), m_played.end(), choices[i]->gameScene.SceneName()) ==
                    m_played.end())
                    turns.push_back(static_cast<int>(i));
            // When every choice has been played, the first is played again, because turns.front()
            // needs an element and the screen has to be left through a game.
            if (turns.empty()) turns.push_back(0);
        }
        // With four choices of which the second was played, turns is {0, 2, 3}: 0 is played now,
        // and 2 and 3 wait until the lobby is back.
        later.assign(turns.begin() + 1, turns.end());
        // An index beyond the choices now on screen ends this entry without a game.
        if (turns.front() >= static_cast<int>(choices.size())) co_return;
        const Ref<GameObject> choice(choices[static_cast<size_t>(turns.front())]->gameObject());
        const std::string where = "scene " + game + ", entry " + choice->name;
        played = choices[static_cast<size_t>(turns.front())]->gameScene.SceneName();
        co_await Wait(0.5f);
        co_await Tap(ScreenOf(choice.get()));
        for (const float since = Now(); !([played] { return autoplay::SceneShown(played); })();) {
            if (Late(since, where, "scene " + played)) co_return;
            co_await NextFrame{};
        }
    }
    co_await PlayStages(played, false);
    if (stopped()) co_return;
    // Recorded only after the stages ended without a stop, so later selection screens leave this
    // game out.
    m_played.push_back(played);
    // The game itself goes back to the lobby after its last stage; the bot only waits for it.
    for (const float since = Now(); !([] { return autoplay::SceneShown(LobbyName()); })();) {
        if (Late(since, "scene " + played + ", its end", "the lobby")) co_return;
        co_await NextFrame{};
    }
    co_await Wait(1);
    for (int turn : later) {
        // This call passes a fixed index, so it has one turn and no `later` of its own; the
        // recursion goes one level deep.
        co_await PlayEntry(entry, turn);
        if (stopped()) co_return;
    }
}

FrameTask Autoplay::PlayStages(std::string scene, bool alone) {
    // Measures the time without a running step. It restarts after each step, so a long scene is
    // not charged for the steps it has played.
    float idleSince = Now();
    std::vector<Ref<GameStep>> seen;  // steps that have started
    while (!stopped()) {
        if (!alone && !autoplay::SceneShown(scene)) co_return;  // the game went on to another scene
        GameStage* stage = nullptr;
        GameStep* step = ActiveStep(stage);
        if (step) {
            // Remembered for a scene played alone, where no scene change announces the end and the
            // last steps must have been seen running.
            seen.emplace_back(step);
            const Ref<GameStage> playing(stage);
            const Ref<GameStep> turn(step);
            co_await PlayStep(playing, turn);
            idleSince = Now();
            continue;
        }
        if (alone) {
            // Opened on its own the scene stays on its last step: done once every stage's last has run.
            auto stages = ShowingInScene<GameStage>();
            // Each showing stage must have steps and its last one must have run. With two stages
            // and only the first at its end, the loop keeps waiting.
            const bool done = !stages.empty() && std::all_of(stages.begin(), stages.end(), [&](GameStage* s) {
                return !s->steps.empty() &&
                       std::any_of(seen.begin(), seen.end(),
                                   [&](const Ref<GameStep>& r) { return r == s->steps.back(); });
            });
            if (done) {
                co_await Wait(stages.front()->steps.back()->finishWaitTime + 0.5f);  // its finish shows
                co_return;
            }
        }
        if (Now() - idleSince > kBudget) {
            GameStage* waiting = nullptr;
            for (GameStage* s : ShowingInScene<GameStage>()) waiting = waiting ? waiting : s;
            GameStep* next =
                waiting && waiting->currentStep < static_cast<int>(waiting->steps.size())
                    ? waiting->steps[static_cast<size_t>(std::max(0, waiting->currentStep))].get()
                    : nullptr;
            Stick(Where(waiting, next), alone ? "its start" : "its start, or the scene's end");
            co_return;
        }
        co_await NextFrame{};
    }
}

FrameTask Autoplay::PlayStep(Ref<GameStage> stage, Ref<GameStep> step) {
    // One budget covers the whole step, however many gestures it takes.
    const float since = Now();
    int rubs = 0;     // passes over the step's canvases
    int strokes = 0;  // drags that steer a runner, up and down in turn
    bool decorated = false;
    engine::Debug::Log("autoplay: " + Where(stage.get(), step.get()));
    // Each round does the first thing that applies: steer a run, decorate, carry an object onward,
    // play an event, rub a canvas, press the next button. It then starts over, because a gesture
    // may have changed what is showing or ended the step.
    while (!stopped() && step && step->start) {
        if (Now() - since > kBudget) {
            Stick(Where(stage.get(), step.get()), Waited(step.get()));
            co_return;
        }
        if (!step->itemRunGameList.empty()) {  // a run ends on time by itself; the finger steers meanwhile
            const Ref<RunGame> run = step->itemRunGameList.front();
            co_await Wait(1.2f);
            // Checked after the wait, during which the run may have ended or its objects may have
            // gone.
            if (!run || !run->character || !run->input || !step->start) continue;
            const Vector2 area = ScreenOf(run->input->gameObject());
            if (run->character->controllType == RunGameCharacterControllType::jump) {
                co_await Tap(area);
            } else {
                const Vector2 from = ScreenOf(run->character->gameObject());
                Finger::Press(from);
                co_await NextFrame{};
                // The count is raised first, so stroke 1 goes up and stroke 2 down, each by a
                // fifth of the screen height: 216 pixels on a screen 1080 high.
                co_await Slide(from + Vector2{0, ScreenHeight() * (++strokes % 2 ? 0.2f : -0.2f)});
                Finger::Release();
                co_await NextFrame{};
            }
            continue;
        }
        GameObject* root = step->gameObject();
        if (auto decos = Showing<DecoGame>(root); !decos.empty() && !decorated) {
            // Set before the visit, so the room is decorated once even if it is still showing;
            // later rounds go on to the cases below.
            decorated = true;
            const Ref<DecoGame> room(decos.front());
            co_await Decorate(room);
            continue;
        }
        // A carried object with places still to visit (it is not one of the step's events).
        TouchToPoints* points = nullptr;
        for (TouchToPoints* p : Showing<TouchToPoints>(root))
            if (!points && NextPoint(p)) points = p;
        if (points) {
            const Ref<GameObject> carried(points->gameObject());
            // One place per round. The search then runs again, since a visit may change which
            // targets are still active.
            co_await Carry(carried, ScreenOf(NextPoint(points)));
            co_await Wait(0.5f);
            continue;
        }
        if (EventBase* event = Playable(step.get())) {
            const Ref<EventBase> played(event);
            co_await PlayEvent(step, played);
            continue;
        }
        // Canvases that never finish by themselves: drawn on and rubbed a while, then the next button.
        GameObject* canvas = nullptr;
        // The first canvas found is kept, so drawings come before the RemoveImage kinds, and those
        // before brush targets that are not yet cleared.
        for (auto* c : Showing<ImageDrawing>(root)) canvas = canvas ? canvas : c->gameObject();
        for (auto* c : Showing<RemoveImage2>(root)) canvas = canvas ? canvas : c->gameObject();
        for (auto* c : Showing<RemoveImage>(root)) canvas = canvas ? canvas : c->gameObject();
        for (auto* c : Showing<BrushTarget>(root))
            if (!c->cleared) canvas = canvas ? canvas : c->gameObject();
        // Three passes at most. After that the round falls through to the next button, which would
        // otherwise never be reached while a canvas shows.
        if (canvas && rubs < 3) {
            ++rubs;
            Tool* brush = StepTool<ToolBrush>(step.get());
            // The two RemoveImage kinds are rubbed with the bare finger when the step has no
            // brush; other canvases take whatever tool is active.
            if (!brush && !canvas->GetComponent<RemoveImage2>() && !canvas->GetComponent<RemoveImage>())
                brush = StepTool<Tool>(step.get());
            const Ref<Tool> with(brush);
            const Ref<GameObject> area(canvas);
            co_await Rub(with, area);
            continue;
        }
        if (engine::Button* next = ButtonCalling("OnNext")) {
            co_await Wait(0.5f);
            co_await Tap(ScreenOf(next->gameObject()));
            co_await Wait(0.5f);
            // The button may bring up another canvas, which gets its own three passes.
            rubs = 0;
            continue;
        }
        // Nothing can be done yet. Giving up the frame lets the game move on and keeps this loop
        // from spinning.
        co_await NextFrame{};
    }
}

FrameTask Autoplay::PlayEvent(Ref<GameStep> step, Ref<EventBase> event) {
    // Counts repeated attempts at the same event, starting from 0; a different event resets it.
    m_tries = event == m_lastEvent ? m_tries + 1 : 0;
    m_lastEvent = event;
    // Kept apart from the event, whose object may disappear while the gesture is still running.
    const Ref<GameObject> go(event->gameObject());
    if (auto* point = dynamic_cast<TouchToPoint*>(event.get())) {
        // Its own place first, then each further free place in turn.
        const std::vector<GameObject*> places = FreePlaces(point);
        // The attempts go round the places: with three free, tries 0, 1, 2 and 3 use places 0, 1,
        // 2 and 0. The list is built anew for each try, so places filled meanwhile drop out.
        GameObject* place = places.empty() ? nullptr : places[static_cast<size_t>(m_tries) % places.size()];
        if (place) co_await Carry(go, ScreenOf(place));
        co_await Wait(0.3f);
    } else if (auto* hit = dynamic_cast<TouchToCollision*>(event.get())) {
        if (hit->target) co_await Carry(go, ScreenOf(hit->target.get()));
        co_await Wait(0.3f);
    } else if (auto* attach = dynamic_cast<TouchToAttach*>(event.get())) {
        // The carrier picks the item up on contact, then takes it to its place.
        Tool* carrier = attach->tool ? attach->tool.get() : ToolFor(step.get(), event.get());
        // Without a carrier or a place there is nothing to drag, so a plain tap is tried.
        if (!carrier || !attach->target) {
            co_await Tap(ScreenOf(go.get()));
        } else {
            // The finger holds the tool at its own position, so the grip is added to a destination
            // to bring the tool's touching part there.
            const Vector2 grip = autoplay::Grip(carrier);
            Finger::Press(ScreenOf(carrier->gameObject()));
            co_await NextFrame{};
            co_await Slide(ScreenOf(go.get()) + grip);
            co_await Wait(0.3f);
            // The item hangs where the carrier touched it: the finger goes where the item lands on its place.
            const Vector2 to = Finger::at() + ScreenOf(attach->target.get()) - ScreenOf(go.get());
            // Say the finger is at (500, 300), the item hangs at (480, 320) and its place is (900,
            // 400). The finger then goes to (920, 380), which keeps the offset and puts the item
            // on its place.
            co_await Slide(to);
            co_await Wait(0.5f);
            Finger::Release();
            co_await NextFrame{};
        }
    } else if (dynamic_cast<TouchToBrush*>(event.get())) {
        const Ref<Tool> with(ToolFor(step.get(), event.get()));
        co_await Rub(with, go);
        co_await Wait(0.2f);
    } else if (auto* icing = dynamic_cast<TouchToBrushTarget*>(event.get())) {
        // The brush's tip over the picture its mask lets show, in rows a tip apart.
        const Ref<Tool> with(ToolFor(step.get(), event.get()));
        // Without a picture the event's own object gives the area.
        const Ref<GameObject> area(icing->picture ? icing->picture->gameObject() : go.get());
        co_await Rub(with, area, true);
        co_await Wait(0.2f);
    } else if (ScratchCard* card = CardFilling(event.get())) {
        // The bare finger over the card's silver, in rows a finger apart.
        const Ref<GameObject> area(card->card);
        co_await Rub(Ref<Tool>(), area, true);
        co_await Wait(0.2f);
    } else if (Easel* easel = EaselFilling(event.get())) {
        // A crayon onto the page, scribbling to and fro until the drawing has gone on long enough.
        const Ref<Tool> crayon(CrayonOf(easel));
        const Ref<GameObject> page(easel->gameObject());
        co_await Rub(crayon, page);
        co_await Wait(0.2f);
    } else {
        // Animations and fillings say themselves whether a tool sets them off, while an alpha
        // event always asks for one. If the step has no fitting tool, the tap below is used.
        bool byTool = false;
        if (auto* anim = dynamic_cast<TouchToAnim*>(event.get())) byTool = anim->runByTool;
        if (auto* fill = dynamic_cast<TouchToFill*>(event.get())) byTool = fill->runByTool;
        if (dynamic_cast<TouchToAlpha*>(event.get())) byTool = true;
        Tool* tool = byTool ? ToolFor(step.get(), event.get()) : nullptr;
        if (tool) {
            const Ref<Tool> with(tool);
            co_await Hold(with, go, step, event);
        } else {
            // A tap: on a filling picture, on an animal, on a reward, on any other event.
            co_await Tap(ScreenOf(go.get()));
            auto* anim = dynamic_cast<TouchToAnim*>(event.get());
            const float since = Now();
            // Waits up to 4 s for the animation the tap set off, so the next round does not tap
            // into it. `event` is tested before the raw pointer is read, because the object may be
            // destroyed meanwhile.
            while (anim && event && Pending(step.get(), anim) && (anim->startAnim || anim->isPlaying) &&
                   Now() - since < 4)
                co_await NextFrame{};
            co_await Wait(0.3f);
        }
    }
}

// Picks `thing` up where it is and lets go of it at `to`.
FrameTask Autoplay::Carry(Ref<GameObject> thing, Vector2 to) {
    if (!thing) co_return;
    Finger::Press(ScreenOf(thing.get()));
    // Two frames of holding still let the pick-up register before the finger moves; the two after
    // the slide do the same for the arrival before the drop.
    co_await NextFrame{};
    co_await NextFrame{};
    co_await Slide(to);
    co_await NextFrame{};
    co_await NextFrame{};
    Finger::Release();
    co_await NextFrame{};
}

// The tool's touching part onto `on`, held there with small wiggles until the event reports (at most a
// while), then lifted.
FrameTask Autoplay::Hold(Ref<Tool> tool, Ref<GameObject> on, Ref<GameStep> step, Ref<EventBase> event) {
    const Vector2 grip = autoplay::Grip(tool.get());
    Finger::Press(ScreenOf(tool->gameObject()));
    co_await NextFrame{};
    co_await Slide(ScreenOf(on.get()) + grip);
    const float since = Now();
    const float wiggle = ScreenHeight() * 0.03f;
    // Ends when the step no longer lists the event, when the step, event or object is gone, or
    // after 8 s. PlayStep's next round can then try again.
    for (int k = 0; step && event && Pending(step.get(), event.get()) && Now() - since < 8 && on; ++k) {
        // The object's position is read anew each time, so the tool follows one that moves. On a
        // screen 1080 high the wiggle goes 32.4 pixels to the left and right in turn.
        co_await Slide(ScreenOf(on.get()) + grip + Vector2{k % 2 ? wiggle : -wiggle, 0});
        co_await Wait(0.2f);
    }
    Finger::Release();
    co_await NextFrame{};
}

// Rows to and fro over the area, with the tool's touching part (or the bare finger); `dense`: rows a
// fingertip apart, to cover it all.
FrameTask Autoplay::Rub(Ref<Tool> tool, Ref<GameObject> area, bool dense) {
    if (!area) co_return;
    const engine::Rect r = autoplay::ScreenRect(area.get());
    const Vector2 grip = tool ? autoplay::Grip(tool.get()) : Vector2{};
    // On a screen 1080 high a row is 32.4 pixels: an area 500 high gives 15 + 1 = 16 rows, and one
    // 1000 high gives 31, cut to 24. The minimum of 7 also keeps rows - 1, a divisor below, above
    // zero.
    const int rows = dense ? std::clamp(static_cast<int>(r.height / (ScreenHeight() * 0.03f)) + 1, 7, 24) : 7;
    std::vector<Vector2> path;
    for (int row = 0; row < rows; ++row) {
        // The rows spread evenly from 8% to 92% of the height, which keeps the finger off the
        // area's edges.
        const float y =
            r.y + r.height * (0.08f + 0.84f * static_cast<float>(row) / static_cast<float>(rows - 1));
        const float left = r.x + r.width * 0.05f, right = r.x + r.width * 0.95f;
        // Even rows run left to right and odd ones back, so each row begins on the side where the
        // last one ended.
        path.push_back(Vector2{row % 2 ? right : left, y} + grip);
        path.push_back(Vector2{row % 2 ? left : right, y} + grip);
    }
    // A tool has to be picked up where it lies, and the first slide carries it to the area. The
    // bare finger starts on the first row.
    Finger::Press(tool ? ScreenOf(tool->gameObject()) : path.front());
    co_await NextFrame{};
    for (const Vector2& p : path) {
        co_await Slide(p);
        // The area may vanish once it is finished; leaving the loop early still reaches the
        // release.
        if (!area || !area->activeInHierarchy()) break;
    }
    Finger::Release();
    co_await NextFrame{};
}

// The room: a sticker placed and thrown in the trash, an item bought with gold and placed, the next button.
FrameTask Autoplay::Decorate(Ref<DecoGame> deco) {
    // The list glides in first; positions read during the glide would be out of date by the time
    // of the tap.
    co_await Wait(UIDecoList::kGlideTime + 0.5f);
    if (!deco || !deco->decoUI) co_return;
    Ref<UIDecoList> list = deco->decoUI;
    // A function and not a stored list, since taps change what is showing. The Ref it captures
    // makes it return nothing once the list is gone.
    auto categories = [list] {
        std::vector<GameObject*> out;
        for (int i = 0; list && list->contentsCategory && i < list->contentsCategory->childCount(); ++i)
            if (list->contentsCategory->GetChild(i)->activeSelf())
                out.push_back(list->contentsCategory->GetChild(i));
        return out;
    };
    auto items = [list] {
        std::vector<UIDecoItem*> out;
        for (int i = 0; list && list->contentsDecos && i < list->contentsDecos->childCount(); ++i) {
            GameObject* b = list->contentsDecos->GetChild(i);
            // Only entries in view are returned, because each result is meant to be tapped without
            // scrolling.
            if (auto* item = b->GetComponent<UIDecoItem>(); item && b->activeSelf() && OnScreen(ScreenOf(b)))
                out.push_back(item);
        }
        return out;
    };
    // A sticker (the last category) placed, then dragged to the trash.
    if (auto cats = categories(); !cats.empty()) {
        co_await Tap(ScreenOf(cats.back()));
        co_await Wait(0.5f);
    }
    for (UIDecoItem* item : items())
        if (item->useEnable) {
            co_await Tap(ScreenOf(item->gameObject()));
            break;
        }
    co_await Wait(0.8f);
    if (deco && deco->itemInfo && !deco->itemInfo->decoList.empty() && deco->trashBox) {
        // The last entry is taken to be the sticker just placed.
        auto& placed = deco->itemInfo->decoList.back();
        if (!placed.deco.empty() && placed.deco[0].item) {
            const Ref<GameObject> sticker = placed.deco[0].item;
            co_await Carry(sticker, ScreenOf(deco->trashBox->gameObject()));
            co_await Wait(0.8f);
            // The Ref turns null when the trash destroys the sticker, so a live one here means the
            // drop missed.
            engine::Debug::Log(sticker ? "autoplay: the sticker missed the trash"
                                       : "autoplay: a sticker in the trash");
        }
    }
    // An item bought with gold, where the gold is enough, and placed.
    bool bought = false;
    for (size_t c = 0; !bought && list; ++c) {
        auto cats = categories();
        // With three categories the rounds are 0, 1 and 2. With none, max(0, 1) still allows one
        // round over the items as they are shown.
        if (c >= std::max<size_t>(cats.size(), 1)) break;
        if (!cats.empty()) {
            co_await Tap(ScreenOf(cats[c]));
            co_await Wait(0.5f);
        }
        for (UIDecoItem* item : items()) {
            // Looks for an item that is not yet usable and whose gold button is showing.
            if (item->useEnable || !item->buyGold || !item->buyGold->activeInHierarchy()) continue;
            // An item without price information is not ruled out; the check after the tap decides.
            if (item->decoPriceInfo && item->decoPriceInfo->price > UserDataManager::instance()->GetGold())
                continue;
            Ref<UIDecoItem> chosen(item);
            co_await Tap(ScreenOf(chosen->buyGold.get()));
            co_await Wait(0.5f);
            // A purchase shows in the item having become usable; only then does a second tap place
            // it.
            if (chosen && chosen->useEnable) {
                co_await Tap(ScreenOf(chosen->gameObject()));
                co_await Wait(0.8f);
                bought = true;
                engine::Debug::Log("autoplay: bought and placed " + chosen->gameObject()->name);
            }
            // One attempt per category. Leaving here also matters because the awaits above may
            // have rebuilt the list, and the remaining pointers in it must not be used.
            break;
        }
    }
    if (!bought) engine::Debug::Log("autoplay: nothing in the room to buy with the gold there is");
    // The room's own next button has priority over another in the scene that calls a method of the
    // same name.
    if (engine::Button* next = ButtonCalling("OnNext", list ? list->gameObject() : nullptr)) {
        co_await Tap(ScreenOf(next->gameObject()));
    } else if (engine::Button* any = ButtonCalling("OnNext")) {
        co_await Tap(ScreenOf(any->gameObject()));
    }
}

// The video button, a cartoon to its end, its close button, the page's rewards one by one.
FrameTask Autoplay::WatchACartoon() {
    auto ads = ShowingInScene<UILobbyVideoAds>();
    if (ads.empty()) {
        Stick("scene lobby, the video page", "the video button");
        co_return;
    }
    // Taken before the tap, since the button may no longer be showing once the cartoon runs.
    Ref<UIPageRewardVideo> page = ads.front()->rewardPage;
    co_await Tap(ScreenOf(ads.front()->gameObject()));
    auto view = [] {
        // All loaded scenes are searched and not just the active one, as the cartoon's object may
        // stand in another.
        for (const auto& scene : engine::SceneManager::loadedScenes())
            for (int i = 0; i < scene->rootCount(); ++i)
                if (scene->GetRoot(i)->name == "Rewarded Video" && scene->GetRoot(i)->activeInHierarchy())
                    return scene->GetRoot(i);
        return static_cast<GameObject*>(nullptr);
    };
    for (const float since = Now(); !([&] { return view() != nullptr; })();) {
        if (Late(since, "scene lobby, the video button", "the cartoon")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    Ref<GameObject> cartoon(view());
    Ref<engine::VideoPlayer> film(cartoon->GetComponentInChildren<engine::VideoPlayer>());
    // A missing or destroyed player counts as ended, so a cartoon without one goes straight on to
    // the close button.
    for (const float since = Now(); !([film] { return !film || !film->isPlaying(); })();) {
        if (Late(since, "scene lobby, the cartoon", "its end")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    auto close = [cartoon] {
        GameObject* go = nullptr;
        // Only direct children are looked at, and if several active ones are called "Close" the
        // last is taken.
        for (int i = 0; cartoon && i < cartoon->childCount(); ++i)
            if (cartoon->GetChild(i)->name == "Close" && cartoon->GetChild(i)->activeInHierarchy())
                go = cartoon->GetChild(i);
        return go;
    };
    for (const float since = Now(); !([&] { return close() != nullptr; })();) {
        if (Late(since, "scene lobby, the cartoon's end", "its close button")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(0.5f);
    co_await Tap(ScreenOf(close()));
    for (const float since = Now();
         !([page] { return page && page->gameObject()->activeInHierarchy(); })();) {
        if (Late(since, "scene lobby, the cartoon closed", "the reward page")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(0.8f);
    // The page and its size are checked anew each round because every tap is followed by a wait.
    // Rewards already taken or hidden are skipped.
    for (size_t i = 0; page && i < page->rewardItemList.size(); ++i) {
        Ref<TouchToReward> reward = page->rewardItemList[i];
        if (!reward || reward->complete || !reward->gameObject()->activeInHierarchy()) continue;
        co_await Tap(ScreenOf(reward->gameObject()));
        co_await Wait(0.4f);
    }
    for (const float since = Now();
         !([page] { return !page || !page->gameObject()->activeInHierarchy(); })();) {
        if (Late(since, "scene lobby, the reward page", "its rewards taken")) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(2);
}

FrameTask Autoplay::BackAndOut() {
    const std::string intro = SceneList::instance()->intro.SceneName();
    // In the lobby the back key leads to the intro, which is awaited before the key is used again.
    co_await PressBack();
    for (const float since = Now(); !([intro] { return autoplay::SceneShown(intro); })();) {
        if (Late(since, "scene lobby, the back key", "scene " + intro)) co_return;
        co_await NextFrame{};
    }
    if (stopped()) co_return;
    co_await Wait(1);
    // The back key on the intro leaves the game: the bot sees it in the frame the key went down.
    engine::Input::SetKeyState(engine::KeyCode::Escape, true);
    co_await NextFrame{};
    engine::Input::SetKeyState(engine::KeyCode::Escape, false);
    // Asked one frame after the key went down. If the game is not quitting by then, the run is
    // reported as stuck at once, without waiting out the budget.
    if (engine::Application::isQuitting()) {
        m_outcome = Outcome::Finished;
        co_return;
    }
    Stick("scene " + intro + ", the back key", "the game's end");
}

}  // namespace game
