#pragma once
// The hint of a step for a child who cannot read: a hand shows the gesture (drag the tool to its target, rub
// it there, or tap) when the step starts and again whenever nobody has touched the screen for idleTime
// seconds; the next touch puts it away. It sits in the step's tutorialParts; what it points at is scene
// data, and it always goes to the first of its objects that is still to do.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace engine {
class Image;
}

namespace game {

class EventBase;
class GameStep;

class TutorialHint : public engine::Behaviour {
  public:
    /// What the hand shows: a tap on the target, a drag from the tool to it, or a drag and a rub there.
    enum class Gesture : std::int32_t { tap = 0, drag = 1, rub = 2 };
    friend std::span<const engine::EnumEntry> EnumNames(Gesture);

    /// The hand picture; its pivot is the fingertip.
    engine::Ref<engine::GameObject> hand;
    /// A faint picture of what the hand carries, following it; takes the carried thing's picture. May be
    /// none.
    engine::Ref<engine::Image> ghost;
    /// Where the hand takes hold (the tool or the thing to carry): the first still to do.
    std::vector<engine::Ref<engine::GameObject>> from;
    /// Where it goes, or what it taps: the first still to do.
    std::vector<engine::Ref<engine::GameObject>> to;
    Gesture gesture = Gesture::drag;
    /// Seconds without a touch before the hint shows again.
    float idleTime = 6;
    /// Times the gesture is shown in one go.
    int repeat = 2;
    /// Width of the rub, in UI units either side of the target.
    float rubWidth = 110;
    /// The way the rub goes: sideways, or (0, 1) up and down for a thing dragged up and down.
    engine::Vector2 rubDirection{1, 0};

    /// The hand is showing the gesture.
    bool playing = false;
    /// Seconds since the last touch or the end of the last showing, while the step is on.
    float idle = 0;

    /// Shows the gesture now, towards the first target still to do; nothing when none is left.
    void Play();
    /// Puts the hand away at once.
    void Stop();

    static void Reflect(engine::Fields<TutorialHint>& f);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::FrameTask ShowGesture(engine::Vector3 a, engine::Vector3 b, engine::Ref<engine::GameObject> held);
    void PoseHand(engine::Vector3 at, float press, float alpha);
    engine::GameObject* FirstToDo(const std::vector<engine::Ref<engine::GameObject>>& list) const;
    bool Done(engine::GameObject& go) const;

    engine::Ref<GameStep> m_step;
    std::vector<engine::Ref<EventBase>> m_stepEvents;
    engine::TaskHandle m_task;
    bool m_shownAtStart = false;
    bool m_begun = false;
    bool m_carried = false;
};

}  // namespace game
