/*
 * Runs a stage scene from its first stage to the way back to the lobby. Awake prepares the stages,
 * Start readies stage 0, and StartGame starts it after startReadyTime. From then on each finished
 * step calls RunNext, which asks the current stage for another step and turns to RunNextStage when
 * there is none. That raises currentStep and either changes stage behind the overlay or leaves
 * through the optional closing character and GoHome. The delayed callbacks look the stage up again
 * through CurrentStage when they run, so they follow currentStep as it is then.
 */
#include "game/stage/GameSetting.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/data/Fields.h"
#include "game/app/GameManager.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/foundation/FPSPrint.h"
#include "game/foundation/TimeManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameStage.h"

namespace game {
using namespace engine;

void GameSetting::Reflect(Fields<GameSetting>& f) {
    f("camera", &GameSetting::camera);
    f("StepBase", &GameSetting::StepBase);
    f("startReadyTime", &GameSetting::startReadyTime);
    f("outroCharcter", &GameSetting::outroCharcter);
    f("outroCharacterTime", &GameSetting::outroCharacterTime);
    f("stage", &GameSetting::stage);
    f("uiChange", &GameSetting::uiChange);
    f("brush", &GameSetting::brush);
    f("brushTarget", &GameSetting::brushTarget);
    f.Method("StartGame", &GameSetting::StartGame);
    f.Method("GoHome", &GameSetting::GoHome);
    f.Method("OnHome", &GameSetting::OnHome);
}

void GameSetting::Awake() {
    if (!Init()) return;
    // Comes before Start readies the first stage: InitStep collects the events that a step later
    // enables, and hides the groups that ReadyStep shows.
    for (auto& s : stage)
        if (s) s->InitStage();
    if (outroCharcter) outroCharcter->SetActive(false);
    if (uiChange) uiChange->SetActive(false);
    rectScale = transform()->localScale();
    // Under the full application the game manager's listener hears the scene, and no frame-rate read-out.
    if (GameManager::IsInstance() && camera) {
        if (auto* listener = camera->GetComponent<AudioListener>()) Object::Destroy(listener);
        if (auto* fps = camera->GetComponent<FPSPrint>()) Object::Destroy(fps);
    }
}

void GameSetting::Start() {
    // A setting made on demand (a scene that only needs the camera or the waits) has no stage to run.
    if (stage.empty() || !stage[0]) return;
    for (auto& s : stage)
        if (s) s->gameObject()->SetActive(false);
    currentStep = 0;
    stage[0]->gameObject()->SetActive(true);
    stage[0]->Ready();
    // Without a game manager the scene starts itself; with one, StartGame is left to a caller
    // outside this class.
    if (!GameManager::IsInstance()) StartGame();
}

void GameSetting::StartGame() {
    if (!CurrentStage()) {
        Debug::Log("StartGame: no stage " + std::to_string(currentStep) + " in " + gameObject()->name);
        return;
    }
    StartTask(ShowWait(startReadyTime, [this] {
        if (GameStage* current = CurrentStage()) current->StartStage();
    }));
}

GameStage* GameSetting::CurrentStage() const {
    // After the last stage currentStep equals the number of stages, so this answers null and a
    // further RunNext returns without leaving the scene a second time.
    if (currentStep < 0 || currentStep >= static_cast<int>(stage.size())) return nullptr;
    return stage[currentStep].get();
}

void GameSetting::RunNext() {
    GameStage* current = CurrentStage();
    if (!current) return;
    if (!current->RunNextStep()) RunNextStage();
}

void GameSetting::RunNextStage() {
    ++currentStep;
    // With 3 stages, values 1 and 2 lead through the overlay to the next stage, and 3 ends the
    // scene.
    if (currentStep < static_cast<int>(stage.size())) {
        ShowUIChange([this] {
            if (GameStage* current = CurrentStage()) current->StartStage();
        });
    } else if (outroCharcter && outroCharacterTime > 0) {
        outroCharcter->SetActive(true);
        StartTask(ShowWait(outroCharacterTime, [this] { GoHome(); }));
    } else {
        GoHome();
    }
}

// A stage scene opened on its own has no scene loader: it stays on its last step.
void GameSetting::GoHome() {
    if (!SceneLoader::IsInstance()) return;
    SceneLoader* loader = SceneLoader::instance();
    if (GameManager::IsInstance()) GameManager::instance()->AddClearGame(loader->currentScene);
    loader->StartLoadScene(SceneList::instance()->lobby, nullptr, nullptr);
}

void GameSetting::OnHome() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (SceneLoader::IsInstance()) SceneLoader::instance()->GoBackPrevScene();
}

void GameSetting::ShowUIChange(Callback finish) { StartTask(RunUIChange(std::move(finish))); }

namespace {
// Plays a clip of the overlay's Animation and answers its length (0 when it is not there).
float PlayClip(GameObject* overlay, const std::string& name) {
    auto* anim = overlay ? overlay->GetComponent<Animation>() : nullptr;
    if (!anim || !anim->Play(name)) return 0;
    return anim->GetState(name)->length();
}
}  // namespace

// Swaps the stages between the two clips, while the overlay covers the screen, and calls finish
// last, so that the new stage starts only after it is uncovered. Without an overlay or a clip
// PlayClip answers 0, and the swap still goes ahead after the shortest wait.
FrameTask GameSetting::RunUIChange(Callback finish) {
    if (uiChange) uiChange->SetActive(true);
    co_await ShowWait(PlayClip(uiChange.get(), kChangeCover), nullptr);
    // RunNextStage has already raised currentStep: going from stage 0 to stage 1 it is 1 here, and
    // stage 0 is switched off. At 0 there is no previous stage.
    if (currentStep > 0 && stage[currentStep - 1]) stage[currentStep - 1]->gameObject()->SetActive(false);
    if (GameStage* current = CurrentStage()) current->Ready();
    co_await ShowWait(PlayClip(uiChange.get(), kChangeUncover), nullptr);
    if (uiChange) uiChange->SetActive(false);
    if (finish) finish();
}

void GameSetting::SetShowInfo(Vector3 scale, Vector3 move) { StartTask(StartShowInfo(scale, move)); }

FrameTask GameSetting::StartShowInfo(Vector3 scale, Vector3 move) {
    if (!StepBase) co_return;
    float elapsed = 0;
    const float duration = 0.5f;
    const Vector3 startScale = StepBase->localScale();
    const Vector2 startMove = StepBase->anchoredPosition;
    float checkTime = TimeManager::instance()->scaledGameTime;
    co_await Seconds{0.016666f};
    // The frame is tested again after every wait, since it may have gone in the meantime.
    while (StepBase) {
        float now = TimeManager::instance()->scaledGameTime;
        // Progress follows the game time passed and not the number of waits, so slow frames do not
        // lengthen the move. After 0.25 s t is 0.5, and a scale going from 1 to 2 stands at 1.5.
        elapsed += now - checkTime;
        checkTime = now;
        float t = Mathf::Clamp01(elapsed / duration);
        StepBase->SetLocalScale(Vector3::Lerp(startScale, scale, t));
        StepBase->anchoredPosition = Vector2::Lerp(startMove, {move.x, move.y}, t);
        // Tested after the values are written: past 0.5 s t is held at 1, so the last pass puts
        // the frame on its target.
        if (elapsed > duration) break;
        co_await Seconds{0.016666f};
    }
}

FrameTask GameSetting::ShowWait(float time, Callback callback) {
    co_await Seconds{time};
    // The callback may be empty; RunUIChange awaits this function for the delay alone.
    if (callback) callback();
}

Vector3 GameSetting::GetStepScale() const { return StepBase ? StepBase->localScale() : Vector3{1, 1, 1}; }

Vector3 GameSetting::GetStepMove() const {
    if (!StepBase) return {};
    return {StepBase->anchoredPosition.x, StepBase->anchoredPosition.y, 0};
}

}  // namespace game
