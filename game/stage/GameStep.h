#pragma once
// One step of a stage: shows and hides its part groups, keeps its events off until it starts, and finishes
// when every collected event has reported its clear (or its skip time runs out).
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class EventBase;
class RunGame;
class Tool;

class GameStep : public engine::Behaviour {
  public:
    // Part groups; each may be absent.
    engine::Ref<engine::GameObject> introCharacter;
    engine::Ref<engine::GameObject> alwaysShowParts;
    engine::Ref<engine::GameObject> activeShowParts;
    engine::Ref<engine::GameObject> showAndHideParts;
    engine::Ref<engine::GameObject> hideAndShowParts;
    engine::Ref<engine::GameObject> finishShowParts;
    engine::Ref<engine::GameObject> toolsParts;
    engine::Ref<engine::GameObject> tutorialParts;
    /// Wait between the step's ready time and its start.
    float startWaitTime = 0;
    /// When above 0, the step finishes by itself this long after its start.
    float skipTime = 0;
    /// Wait between finishing and advancing.
    float finishWaitTime = 2;
    /// Holds the Effect played when the step finishes.
    engine::Ref<engine::GameObject> clearEffect;
    /// The step frame's local scale and anchored position (x, y) while this step is on.
    engine::Vector3 showScale{1, 1, 1};
    engine::Vector3 showMove;

    /// The events that have not reported their clear yet, in collection order.
    std::vector<engine::Ref<EventBase>> eventList;
    /// The runner games of the step.
    std::vector<engine::Ref<RunGame>> itemRunGameList;
    /// The tools of the step.
    std::vector<engine::Ref<Tool>> toolList;
    /// True from the step's start until it finishes.
    bool start = false;

    /// Collects the events and tools, sets the groups to their first state and switches the events off.
    void InitStep();
    /// The step's turn: its ready-time groups show and the step frame moves to it.
    void ReadyStep();
    /// Events on, games started, the intro character, the skip timer.
    void StartStep();
    /// The clear callback of every collected event: the step finishes when its last event reports.
    void FinishEvent(EventBase* item);
    /// A scene button that finishes the step at once.
    void OnNext();
    /// A runner game of the step has ended.
    void FinishRunGame(RunGame* game);
    /// Logs "Cleared".
    void FinishStep();
    /// Images off, reward, tools away, clear effect and sounds; after finishWaitTime the stage advances.
    /// Once per step: a finish asked for before the step starts (its events reported while still off)
    /// is kept and happens at the start; one asked for after the finish changes nothing.
    void Finish();
    /// Authoring: copies the step frame's current framing into showScale and showMove.
    void SetShowInfo();
    /// Whether a step waits for events of this kind (a component's registered name).
    static bool WaitsFor(std::string_view kind);

    static void Reflect(engine::Fields<GameStep>& f);

  private:
    void CollectEvents();
    bool m_finished = false;
    bool m_finishPending = false;
    void EndFinishWait();
};

}  // namespace game
