/*
 * Plays the steps of one stage in order and tells its caller when they run out. GameSetting calls
 * InitStage, then Ready, then StartStage for step 0; after each finished step RunNextStep moves
 * currentStep on and starts the next one, at once or after its startWaitTime.
 */
#include "game/stage/GameStage.h"

#include "engine/core/Debug.h"
#include "engine/data/Fields.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStep.h"

namespace game {
using namespace engine;

void GameStage::Reflect(Fields<GameStage>& f) {
    f("stage", &GameStage::stage);
    f("steps", &GameStage::steps);
}

void GameStage::Awake() {
    for (auto& step : steps)
        if (step) step->gameObject()->SetActive(false);
}

void GameStage::InitStage() {
    for (auto& step : steps)
        if (step) step->InitStep();
}

void GameStage::Ready() {
    gameObject()->SetActive(true);
    for (auto& step : steps)
        if (step) step->gameObject()->SetActive(true);
    if (!steps.empty() && steps[0]) steps[0]->ReadyStep();
}

void GameStage::StartStage() {
    if (m_started) {
        Debug::Log("StartStage: " + gameObject()->name + " has already started");
        return;
    }
    m_started = true;
    currentStep = 0;
    StartCurrentStep();
}

bool GameStage::RunNextStep() {
    ++currentStep;
    // With 2 steps the first call moves to index 1 and goes on; the second reaches 2 and answers
    // false, which makes GameSetting change stage.
    if (currentStep >= static_cast<int>(steps.size())) return false;
    // Readied before the wait, so the step's parts already show while startWaitTime runs; only
    // StartStep is delayed.
    if (steps[currentStep]) steps[currentStep]->ReadyStep();
    float wait = steps[currentStep] ? steps[currentStep]->startWaitTime : 0;
    if (wait > 0)
        StartTask(GameSetting::ShowWait(wait, [this] { StartCurrentStep(); }));
    else
        StartCurrentStep();
    return true;
}

void GameStage::StartCurrentStep() {
    if (currentStep < static_cast<int>(steps.size()) && steps[currentStep]) steps[currentStep]->StartStep();
}

Vector3 GameStage::GetStepScale() const { return stage ? stage->localScale() : Vector3{1, 1, 1}; }

Vector3 GameStage::GetStepMove() const {
    if (!stage) return {};
    return {stage->anchoredPosition.x, stage->anchoredPosition.y, 0};
}

}  // namespace game
