#include "game/stage/TutorialHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Input.h"
#include "engine/ui/Image.h"
#include "game/stage/EventBase.h"
#include "game/stage/GameStep.h"

namespace game {
using namespace engine;

namespace {
// The gesture's beats, in seconds.
constexpr float kFadeIn = 0.3f;
constexpr float kPress = 0.2f;
constexpr float kTravel = 1.1f;
constexpr float kRub = 1.2f;
constexpr float kFadeOut = 0.3f;
constexpr float kPressedScale = 0.85f;
constexpr float kGhostAlpha = 0.7f;
constexpr int kRubStrokes = 3;

float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

bool Touching() {
    return Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
}

// Where a tool does its work (a brush's tip, a can's spout): the centre of its first collider.
Vector3 WorkPoint(GameObject& go) {
    for (auto* collider : go.GetComponentsInChildren<Collider2D>()) {
        Vector3 c = collider->bounds().center;
        return {c.x, c.y, go.transform()->position().z};
    }
    return go.transform()->position();
}
}  // namespace

std::span<const EnumEntry> EnumNames(TutorialHint::Gesture) {
    static const EnumEntry names[] = {{"tap", 0}, {"drag", 1}, {"rub", 2}};
    return names;
}

void TutorialHint::Reflect(Fields<TutorialHint>& f) {
    f("hand", &TutorialHint::hand);
    f("ghost", &TutorialHint::ghost);
    f("from", &TutorialHint::from);
    f("to", &TutorialHint::to);
    f("gesture", &TutorialHint::gesture);
    f("idleTime", &TutorialHint::idleTime);
    f("repeat", &TutorialHint::repeat);
    f("rubWidth", &TutorialHint::rubWidth);
    f("rubDirection", &TutorialHint::rubDirection);
    f.Method("Play", &TutorialHint::Play);
    f.Method("Stop", &TutorialHint::Stop);
}

void TutorialHint::Awake() {
    if (hand) hand->SetActive(false);
    if (ghost) ghost->gameObject()->SetActive(false);
}

// The step and the events it waits for, once the whole scene has been made.
void TutorialHint::Start() {
    m_step = gameObject()->GetComponentInParent<GameStep>();
    if (m_step) m_stepEvents = m_step->eventList;
}

void TutorialHint::Update() {
    // Only while the step is on: not in its start wait, not once it has finished.
    if (!m_step || !m_step->start) {
        if (playing) Stop();
        idle = 0;
        return;
    }
    // A finger still down from the step before (the last stroke) puts off the first showing until it lifts;
    // a new touch after the start means the child is at it already.
    if (!m_begun) {
        m_begun = true;
        m_carried = Touching();
    }
    if (Touching()) {
        if (playing) Stop();
        idle = 0;
        if (!m_carried) m_shownAtStart = true;
        return;
    }
    m_carried = false;
    if (!m_shownAtStart) {
        m_shownAtStart = true;
        Play();
        return;
    }
    if (playing) return;
    idle += Time::deltaTime;
    if (idle >= idleTime) Play();
}

void TutorialHint::OnDisable() { Stop(); }

void TutorialHint::Play() {
    idle = 0;  // with nothing left to show, the next try is one idle time away
    if (!hand) return;
    GameObject* target = FirstToDo(to);
    if (!target) return;
    Stop();
    Vector3 b = target->transform()->position();
    Vector3 a = b;
    Ref<GameObject> held;
    if (gesture != Gesture::tap) {
        GameObject* tool = FirstToDo(from);
        if (!tool) return;
        a = tool->transform()->position();
        // The hand holds the tool by its middle and brings its working point onto the target.
        b = b + (a - WorkPoint(*tool));
        held = tool;
    }
    playing = true;
    m_task = StartTask(ShowGesture(a, b, held));
}

void TutorialHint::Stop() {
    if (m_task) StopTask(m_task);
    m_task = {};
    playing = false;
    idle = 0;
    if (hand) hand->SetActive(false);
    if (ghost) ghost->gameObject()->SetActive(false);
}

FrameTask TutorialHint::ShowGesture(Vector3 a, Vector3 b, Ref<GameObject> held) {
    hand->SetActive(true);
    // The ghost wears the picture of what is carried, at its size; nothing to wear, no ghost.
    bool carry = false;
    if (held && ghost)
        if (auto* picture = held->GetComponentInChildren<Image>(); picture && picture->sprite) {
            ghost->sprite = picture->sprite;
            if (auto* source = picture->rectTransform(), *rect = ghost->rectTransform(); source && rect)
                rect->sizeDelta = source->rect().size();
            carry = true;
        }
    const float rub = rubWidth * transform()->lossyScale().x;  // UI units to world, in the hint's frame
    // Along the rub, with a little bow across it.
    const Vector2 way = rubDirection.magnitude() > 0 ? rubDirection.normalized() : Vector2{1, 0};
    const Vector3 along{way.x, way.y, 0}, across{-way.y, way.x, 0};
    for (int round = 0; round < std::max(repeat, 1); ++round) {
        float t = 0;
        // Comes in over where it takes hold.
        for (; t < kFadeIn; t += Time::deltaTime) {
            PoseHand(a, 0, t / kFadeIn);
            co_await NextFrame{};
        }
        if (gesture == Gesture::tap) {
            // Two taps.
            for (int tap = 0; tap < 2; ++tap) {
                for (t = 0; t < 2 * kPress; t += Time::deltaTime) {
                    PoseHand(b, t < kPress ? t / kPress : 2 - t / kPress, 1);
                    co_await NextFrame{};
                }
            }
        } else {
            for (t = 0; t < kPress; t += Time::deltaTime) {
                PoseHand(a, t / kPress, 1);
                co_await NextFrame{};
            }
            if (carry) ghost->gameObject()->SetActive(true);
            for (t = 0; t < kTravel; t += Time::deltaTime) {
                PoseHand(Vector3::Lerp(a, b, Smooth(t / kTravel)), 1, 1);
                co_await NextFrame{};
            }
            if (gesture == Gesture::rub) {
                for (t = 0; t < kRub; t += Time::deltaTime) {
                    const float u = t / kRub;
                    const float s = std::sin(2 * std::numbers::pi_v<float> * kRubStrokes * u);
                    PoseHand(b + along * (rub * s) +
                                 across * (rub * 0.25f * std::sin(std::numbers::pi_v<float> * u)),
                             1, 1);
                    co_await NextFrame{};
                }
            }
            for (t = 0; t < kPress; t += Time::deltaTime) {
                PoseHand(b, 1 - t / kPress, 1);
                co_await NextFrame{};
            }
            if (carry) ghost->gameObject()->SetActive(false);
        }
        for (t = 0; t < kFadeOut; t += Time::deltaTime) {
            PoseHand(b, 0, 1 - t / kFadeOut);
            co_await NextFrame{};
        }
    }
    hand->SetActive(false);
    playing = false;
    idle = 0;
}

void TutorialHint::PoseHand(Vector3 at, float press, float alpha) {
    hand->transform()->SetPosition(at);
    const float s = 1 + (kPressedScale - 1) * std::clamp(press, 0.f, 1.f);
    hand->transform()->SetLocalScale({s, s, 1});
    if (auto* image = hand->GetComponent<Image>()) image->color.a = std::clamp(alpha, 0.f, 1.f);
    if (ghost && ghost->gameObject()->activeSelf()) {
        ghost->transform()->SetPosition(at);
        ghost->color.a = kGhostAlpha * std::clamp(alpha, 0.f, 1.f);
    }
}

GameObject* TutorialHint::FirstToDo(const std::vector<Ref<GameObject>>& list) const {
    for (const auto& go : list)
        if (go && go->activeInHierarchy() && !Done(*go)) return go.get();
    return nullptr;
}

// Done: it holds events of this step and every one of them has reported, or it is a place that takes
// nothing more (its colliders are off). An event may drop its callback once it has reported, so the step's
// events are the ones it held at first.
bool TutorialHint::Done(GameObject& go) const {
    if (!m_step) return false;
    const auto colliders = go.GetComponents<Collider2D>();
    if (!colliders.empty() && std::ranges::none_of(colliders, [](Collider2D* c) { return c->enabled(); }))
        return true;
    bool counted = false;
    for (EventBase* e : go.GetComponentsInChildren<EventBase>(true)) {
        if (std::ranges::find(m_stepEvents, e) == m_stepEvents.end()) continue;
        counted = true;
        if (std::ranges::find(m_step->eventList, e) != m_step->eventList.end()) return false;
    }
    return counted;
}

}  // namespace game
