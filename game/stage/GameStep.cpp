/*
 * Runs one step: shows and hides its groups of parts, waits for its events and hands control back
 * to GameSetting. InitStep collects events and tools and disables the events, ReadyStep shows the
 * working parts, and StartStep enables the events. Each event reports to FinishEvent, which calls
 * Finish once none is left; the skip timer, OnNext and FinishRunGame call Finish directly. Finish
 * plays the closing, and EndFinishWait then hides parts and calls RunNext. The flags start,
 * m_finished and m_finishPending decide whether a call to Finish acts, is dropped or is kept for
 * later.
 */
#include "game/stage/GameStep.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/data/TypeLookup.h"
#include "engine/render/Graphic.h"
#include "game/deco/DecoGame.h"
#include "game/events/TouchToBrush.h"
#include "game/events/TouchToBrushTarget.h"
#include "game/foundation/ActivePlayAnim.h"
#include "game/foundation/Effect.h"
#include "game/runner/RunGame.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/EventBase.h"
#include "game/stage/GameSetting.h"
#include "game/stage/Tool.h"
#include "game/ui/RewardGold.h"

namespace game {
using namespace engine;

namespace {
// The kinds of event a step waits for, in the order it collects them. Kinds built elsewhere (or not in
// this build) are matched by their registered names.
constexpr std::array<std::string_view, 11> kEventKinds = {
    "TouchToPoint",  "TouchToAnim", "TouchToBrush",  "TouchToAlpha",     "TouchToFill",        "ButtonToFill",
    "TouchToAttach", "RunGame",     "TouchToReward", "TouchToCollision", "TouchToBrushTarget",
};

// Groups are optional: an unset one is passed over here and in Hide, so callers need no test.
void Show(const Ref<GameObject>& group) {
    if (group) group->SetActive(true);
}
void Hide(const Ref<GameObject>& group) {
    if (group) group->SetActive(false);
}
}  // namespace

void GameStep::Reflect(Fields<GameStep>& f) {
    f("introCharacter", &GameStep::introCharacter);
    f("alwaysShowParts", &GameStep::alwaysShowParts);
    f("activeShowParts", &GameStep::activeShowParts);
    f("showAndHideParts", &GameStep::showAndHideParts);
    f("hideAndShowParts", &GameStep::hideAndShowParts);
    f("finishShowParts", &GameStep::finishShowParts);
    f("toolsParts", &GameStep::toolsParts);
    f("tutorialParts", &GameStep::tutorialParts);
    f("startWaitTime", &GameStep::startWaitTime);
    f("skipTime", &GameStep::skipTime);
    f("finishWaitTime", &GameStep::finishWaitTime);
    f("clearEffect", &GameStep::clearEffect);
    f("showScale", &GameStep::showScale);
    f("showMove", &GameStep::showMove);
    f.Method("OnNext", &GameStep::OnNext);
    f.Method("Finish", &GameStep::Finish);
}

void GameStep::InitStep() {
    // Comes first, because the loop further down disables the events that this puts into
    // eventList.
    CollectEvents();
    for (Tool* tool : gameObject()->GetComponentsInChildren<Tool>(true)) toolList.emplace_back(tool);

    Hide(clearEffect);
    Show(alwaysShowParts);
    Show(showAndHideParts);
    Hide(activeShowParts);
    Hide(hideAndShowParts);
    Hide(finishShowParts);
    Hide(toolsParts);
    Hide(tutorialParts);
    Hide(introCharacter);

    for (auto& e : eventList)
        if (e) e->SetEnabled(false);

    if (auto* deco = GetComponent<DecoGame>()) deco->InitDecoGame();
    if (auto* run = GetComponent<RunGame>()) run->InitRunGame();

    for (auto* anim : gameObject()->GetComponentsInChildren<ActivePlayAnim>(true)) anim->StartActive(false);
}

// The name must match exactly. A kind missing from kEventKinds is not collected: it gets no clear
// callback, and the step ends without waiting for it.
bool GameStep::WaitsFor(std::string_view kind) {
    return std::ranges::find(kEventKinds, kind) != kEventKinds.end();
}

void GameStep::CollectEvents() {
    const auto found = gameObject()->GetComponentsInChildren<EventBase>(true);
    // Going by kind first makes eventList and the stencil numbers follow the table and not the
    // order of the children. If the counter stands at 1, a TouchToBrush gets 1 and a
    // TouchToBrushTarget 2, even when the target is found first.
    for (std::string_view kind : kEventKinds) {
        for (EventBase* e : found) {
            if (e->typeName() != kind) continue;
            if (auto* brush = dynamic_cast<TouchToBrush*>(e))
                brush->SetBrushIndex(GameSetting::instance()->GetStencilIndex());
            if (auto* mask = dynamic_cast<TouchToBrushTarget*>(e))
                mask->SetBrushIndex(GameSetting::instance()->GetStencilIndex());
            e->SetClearCallback([this](EventBase* item) { FinishEvent(item); });
            eventList.emplace_back(e);
            if (auto* run = dynamic_cast<RunGame*>(e)) itemRunGameList.emplace_back(run);
        }
    }
}

void GameStep::ReadyStep() {
    gameObject()->SetActive(true);
    Show(activeShowParts);
    Show(hideAndShowParts);
    Show(toolsParts);
    Show(tutorialParts);
    for (auto* anim : gameObject()->GetComponentsInChildren<ActivePlayAnim>(true)) anim->StartActive(true);
    GameSetting::instance()->SetShowInfo(showScale, showMove);
}

void GameStep::StartStep() {
    start = true;
    for (auto& e : eventList)
        if (e) e->SetEnabled(true);
    if (!itemRunGameList.empty() && itemRunGameList[0]) itemRunGameList[0]->StartGame();
    if (auto* deco = GetComponent<DecoGame>()) deco->StartGame();
    Show(introCharacter);
    GameSetting::instance()->SetShowInfo(showScale, showMove);
    // The timer ends the step even with events still open; 0 or less sets none. If the step has
    // finished before, m_finished makes the late call do nothing.
    if (skipTime > 0) StartTask(GameSetting::ShowWait(skipTime, [this] { Finish(); }));
    // Takes up a Finish that came before the start; it goes through now because start is true.
    if (m_finishPending) Finish();
}

// With two events the first report leaves one and the second empties the list and finishes the
// step. A repeated report finds nothing to erase. A step that collected no events returns at once
// and has to end by another way, such as OnNext or skipTime.
void GameStep::FinishEvent(EventBase* item) {
    if (eventList.empty()) return;
    if (auto it = std::ranges::find(eventList, item); it != eventList.end()) eventList.erase(it);
    if (eventList.empty()) {
        Debug::Log("Finish Step");
        Finish();
    }
}

void GameStep::OnNext() { Finish(); }

void GameStep::FinishRunGame(RunGame*) {
    Debug::Log("FinishRunGame");
    Finish();
}

void GameStep::FinishStep() { Debug::Log("Cleared"); }

void GameStep::Finish() {
    // One finish per step: a late skip timer or a second button press must not pay or advance again, but
    // events that completed while their step was still off (a drop during the start wait) must not be lost.
    if (m_finished) return;
    if (!start) {
        m_finishPending = true;
        return;
    }
    start = false;
    m_finished = true;
    m_finishPending = false;
    // Pictures of any kind (an event may show its working picture through a raw image) stop taking touches.
    for (auto* graphic : gameObject()->GetComponentsInChildren<Graphic>(true)) graphic->raycastTarget = false;
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
    for (auto& tool : toolList) {
        if (!tool) continue;
        // Back under toolsParts, a tool that sits elsewhere is hidden together with that group in
        // EndFinishWait.
        if (toolsParts) tool->transform()->SetParent(toolsParts->transform(), true);
        tool->FinishStep();
    }
    if (clearEffect)
        if (auto* effect = clearEffect->GetComponent<Effect>()) effect->StartPlay(true);
    Show(finishShowParts);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    // The parts stay up for finishWaitTime, which leaves room for the effect, finishShowParts and
    // the sounds just started.
    StartTask(GameSetting::ShowWait(finishWaitTime, [this] { EndFinishWait(); }));
}

// Hides this step's groups before RunNext, which may ready the next step at once. Groups not named
// here, such as alwaysShowParts and finishShowParts, are left as they are.
void GameStep::EndFinishWait() {
    Hide(showAndHideParts);
    Hide(activeShowParts);
    Hide(tutorialParts);
    Hide(toolsParts);
    GameSetting::instance()->RunNext();
}

// Works the opposite way to the SetShowInfo of GameSetting: it copies the frame's present scale
// and position into this step, and ReadyStep and StartStep later move the frame to those values.
void GameStep::SetShowInfo() {
    showScale = GameSetting::instance()->GetStepScale();
    showMove = GameSetting::instance()->GetStepMove();
}

}  // namespace game
