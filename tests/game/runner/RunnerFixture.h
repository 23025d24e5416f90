#pragma once
// Shared pieces of the runner tests: a runner built in code on the touch test player, with a background
// clip of a known length, a character whose body catches items and whose car meets obstacles, a touch
// area that steers it, faces, a good effect, a sound manager with free sources and a user folder of its
// own for gold.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Paths.h"
#include "engine/ui/Text.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/Effect.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCar.h"
#include "game/runner/RunGameCarSlow.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameItem.h"
#include "game/runner/UIRunGame.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
#include "game/ui/RewardGold.h"
#include "support/TempDir.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::runner_test {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// The background clip's length: the run's.
constexpr float kRunLength = 10;
/// The "TestCharacter" clip's length: a jump's.
constexpr float kJumpLength = 0.6f;
/// Where the character stands, in screen pixels; its body sits 100 px above, its car around it.
constexpr Vector2 kCharacterAt{400, 300};
constexpr Vector2 kBodyAt{400, 400};

class RunnerFixture : public tool_test::ToolFixture {
  protected:
    RunnerFixture() {
        m_dir = test::FreshTempDir("meadow-runner");
        engine::Paths::SetUserData(m_dir);
        UserDataManager::instance()->Load();
        setting->camera = camera;
        GameObject* holder = GameObject::Create("SoundManager");
        holder->SetActive(false);
        holder->AddComponent<SoundManager>()->sourceCountMax = 8;
        holder->SetActive(true);
    }
    ~RunnerFixture() override {
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        std::filesystem::remove_all(m_dir);
    }

    /// The runner with its parts, prepared (InitRunGame) but not started; `before` runs on the runner
    /// while everything is still inactive, so items added there are prepared with the others.
    template <class F>
    void Make(RunGameCharacterControllType type, F before) {
        root = Rect("Runner", kCentre, {1920, 1080});
        root->SetActive(false);
        game = root->AddComponent<RunGame>();

        GameObject* bg = Rect("BG", kCentre, {1920, 1080}, root);
        bgAnim = bg->AddComponent<engine::Animation>();
        bgAnim->playAutomatically = false;
        bgAnim->clip = Clip("Run", kRunLength, "", "localPosition.x");

        input =
            MakeImage("Touch Area", kCentre, {1920, 1080}, root)->gameObject()->AddComponent<TouchInput>();

        GameObject* characterObject = Rect("Character", kCharacterAt, {200, 80}, root);
        characterObject->SetActive(false);                                 // shown by StartGame
        characterObject->layer = engine::Settings::LayerIndex("Trigger");  // its car meets obstacles
        auto* carBox = characterObject->AddComponent<engine::BoxCollider2D>();
        carBox->size = {200, 80};
        carBox->isTrigger = true;
        jumpAnim = characterObject->AddComponent<engine::Animation>();
        jumpAnim->playAutomatically = false;
        jumpAnim->clip = Clip("TestCharacter", kJumpLength, "Pomi", "localScale.y");
        character = characterObject->AddComponent<RunGameCharacter>();
        character->controllType = type;
        body = Rect("Pomi", kBodyAt, {100, 100}, characterObject);
        auto* bodyBox = body->AddComponent<engine::BoxCollider2D>();
        bodyBox->size = {100, 100};
        bodyBox->isTrigger = true;
        character->Pomi = body;
        character->faceGood = Hidden(Rect("Good Face", kBodyAt, {60, 60}, body));
        character->faceBad = Hidden(Rect("Bad Face", kBodyAt, {60, 60}, body));
        GameObject* sparkles = Rect("Sparkles", kBodyAt + Vector2{0, 80}, {10, 10}, body);
        sparkles->AddComponent<Effect>();
        // Longer than a copy is busy: a copy shows from its start until well after it is free again.
        GameObject::Create("Burst", sparkles)->AddComponent<engine::ParticleSystem>()->duration = 2.5f;
        character->goodEffect = sparkles;
        car = characterObject->AddComponent<RunGameCar>();
        GameObject* bump = Rect("Bump", kCharacterAt, {10, 10}, characterObject);
        bump->AddComponent<Effect>();
        GameObject::Create("Dust", bump)->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
        car->effect = bump;
        carSound = AddSound(characterObject, SoundEvent::EventType::start, 0.5f);

        GameObject* panel = Rect("Score", {1700, 1000}, {200, 80}, root);
        ui = panel->AddComponent<UIRunGame>();
        ui->gameScore = panel->AddComponent<engine::Text>();

        game->BG = bg;
        game->character = character;
        game->characterCollider = body;
        game->input = input;
        game->ui = ui;
        CountClears(game);
        before();
        root->SetActive(true);
        game->InitRunGame();
        player.Step();
    }
    void Make(RunGameCharacterControllType type = RunGameCharacterControllType::jump) {
        Make(type, [] {});
    }

    /// A catchable item of `score` under the runner at `screen`, 40 px square.
    RunGameItem* Item(int score, Vector2 screen, const std::string& name = "Item") {
        GameObject* go = Piece(name, screen, {40, 40}, root);
        auto* item = go->AddComponent<RunGameItem>();
        item->score = score;
        go->SetActive(true);
        return item;
    }
    /// An obstacle at `screen`, marked to slow the run or not.
    GameObject* Obstacle(bool marked, Vector2 screen) {
        GameObject* go = Piece(marked ? "Hay Bale" : "Stone", screen, {40, 40}, root);
        go->layer = engine::Settings::LayerIndex("Target");
        if (marked) go->AddComponent<RunGameCarSlow>();
        go->SetActive(true);
        return go;
    }

    /// A clip of `length` seconds named `name` ramping `property` of the object at `path` from 0 to 1.
    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length,
                                                       const std::string& path, const std::string& property) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->tracks = {{path, property, engine::AnimationCurve::Linear(0, 1, length, 2)}};
        return clip;
    }
    /// A SoundEvent of `type` with a clip of `length` seconds.
    static SoundEvent* AddSound(GameObject* go, SoundEvent::EventType type, float length = 0.1f) {
        auto* sound = go->AddComponent<SoundEvent>();
        sound->clip = std::make_shared<engine::AudioClip>();
        sound->clip->length = length;
        sound->type = type;
        return sound;
    }
    /// Effect sounds started so far.
    static int SoundPlays() { return SoundManager::instance()->playIndex - 1; }
    static int Gold() { return UserDataManager::instance()->GetGold(); }
    static GameObject* Hidden(GameObject* go) {
        go->SetActive(false);
        return go;
    }

    /// The background clip's playback.
    engine::AnimationState* Run() { return bgAnim->GetState("Run"); }
    /// Copies of the good effect started in the last 2.5 s.
    int ShowingEffects() const {
        int n = 0;
        for (Effect* effect : body->GetComponentsInChildren<Effect>(true))
            if (effect->gameObject() != character->goodEffect.get() && effect->gameObject()->activeSelf())
                ++n;
        return n;
    }
    /// A contact of `other` with `item` delivered as the physics delivers it.
    static void Touch(RunGameItem* item, GameObject* other) {
        engine::ComponentHooks::TriggerEnter(item, other->GetComponent<engine::Collider2D>());
    }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    RunGame* game = nullptr;
    RunGameCharacter* character = nullptr;
    RunGameCar* car = nullptr;
    TouchInput* input = nullptr;
    UIRunGame* ui = nullptr;
    engine::Animation* bgAnim = nullptr;
    engine::Animation* jumpAnim = nullptr;
    SoundEvent* carSound = nullptr;

  private:
    std::filesystem::path m_dir;
};

}  // namespace game::runner_test
