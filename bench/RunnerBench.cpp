// A runner frame at its busiest: 60 items and 10 slowing obstacles swept to and fro across the screen by
// the background's clip, through the car's and the unicorn's collider, a few of them through the body that
// catches them (faces, pooled effects, sounds). Caught items are put back between frames, untimed, so every
// frame has the same number in flight. The frame is the headless player's: input, physics, updates, frame
// tasks, animation sampling and the frame's end, without drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/foundation/Effect.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCar.h"
#include "game/runner/RunGameCarSlow.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameItem.h"
#include "game/runner/RunGameUnicorn.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameSetting.h"

using namespace engine;

namespace {

constexpr int kItems = 60;
constexpr int kObstacles = 10;

GameObject* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent, true);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

BoxCollider2D* Trigger(GameObject* go, Vector2 size, Vector2 offset = {}) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = true;
    return box;
}

GameObject* EffectOf(const std::string& name, GameObject* parent, Vector2 pos) {
    GameObject* go = Rect(name, parent, pos, {10, 10});
    go->AddComponent<game::Effect>();
    auto* burst = GameObject::Create("Burst", go)->AddComponent<ParticleSystem>();
    burst->duration = 0.8f;
    return go;
}

std::shared_ptr<AudioClip> Clip(float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = length;
    return clip;
}

// The runner of the flying scene, built in code: its character carries the car and the unicorn.
struct Runner {
    Runner() {
        Settings::Reset();
        game::RegisterTypes();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        GameObject* sounds = GameObject::Create("SoundManager");
        sounds->SetActive(false);
        sounds->AddComponent<game::SoundManager>()->sourceCountMax = 8;
        sounds->SetActive(true);

        canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->SetActive(false);
        canvas->AddComponent<Canvas>();
        static_cast<RectTransform*>(canvas->transform())->sizeDelta = {1920, 1080};
        canvas->AddComponent<game::GameSetting>()->camera = camera;

        GameObject* root = Rect("Fly", canvas, {}, {1920, 1080});
        game = root->AddComponent<game::RunGame>();
        GameObject* bg = Rect("BG", root, {}, {1920, 1080});
        auto* anim = bg->AddComponent<Animation>();
        anim->playAutomatically = false;
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Sweep";
        clip->length = 2;
        clip->wrapMode = WrapMode::PingPong;
        clip->tracks = {{"Track", "anchoredPosition.x", AnimationCurve::Linear(0, 0, 2, -900)}};
        anim->clip = clip;
        track = Rect("Track", bg, {}, {1920, 1080});

        GameObject* touch = Rect("Touch Area", root, {}, {1920, 1080});
        auto* input = touch->AddComponent<game::TouchInput>();

        GameObject* characterObject = Rect("Character", root, {-560, 0}, {520, 620});
        characterObject->layer = Settings::LayerIndex("Trigger");
        Trigger(characterObject, {520, 620}, {-90, 40});
        auto* character = characterObject->AddComponent<game::RunGameCharacter>();
        character->controllType = game::RunGameCharacterControllType::dragUpDown;
        body = Rect("Pomi", characterObject, {-10, -110}, {240, 240});
        Trigger(body, {240, 470}, {10, 110});
        character->Pomi = body;
        character->faceGood = Rect("Good Face", body, {}, {240, 240});
        character->faceBad = Rect("Bad Face", body, {}, {240, 240});
        character->faceGood->SetActive(false);
        character->faceBad->SetActive(false);
        character->goodEffect = EffectOf("Good Effect", characterObject, {60, 60});
        auto* car = characterObject->AddComponent<game::RunGameCar>();
        car->effect = EffectOf("Bump", characterObject, {120, 120});
        auto* carSound = characterObject->AddComponent<game::SoundEvent>();
        carSound->clip = Clip(0.4f);
        GameObject* friendObject = Rect("Unicorn", characterObject, {-300, -60}, {220, 186});
        auto* run = friendObject->AddComponent<Animation>();
        run->playAutomatically = false;
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "GameStable_Unicorn_Run_Idle_01";
        idle->length = 1.2f;
        idle->wrapMode = WrapMode::Loop;
        idle->tracks = {{"", "anchoredPosition.y", AnimationCurve::Linear(0, -60, 1.2f, -30)}};
        run->clips.push_back(idle);
        auto* unicorn = characterObject->AddComponent<game::RunGameUnicorn>();
        unicorn->unicorn = friendObject;
        unicorn->effect = EffectOf("Unicorn Sparkle", characterObject, {-240, -60});

        game->BG = bg;
        game->character = character;
        game->characterCollider = body;
        game->input = input;

        // Kept out of the scene: the item every lane's copy is made from.
        templateItem = GameObject::Create("Item", nullptr, true);
        templateItem->SetActive(false);
        Trigger(templateItem, {110, 110});
        static_cast<RectTransform*>(templateItem->transform())->sizeDelta = {130, 130};
        templateItem->AddComponent<game::RunGameItem>()->score = 1;
        auto* ding = templateItem->AddComponent<game::SoundEvent>();
        ding->clip = Clip(0.3f);
        ding->type = game::SoundEvent::EventType::complete;

        for (int i = 0; i < kItems; ++i) items.push_back(Spawn(i));
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* fog = Rect("Fog " + std::to_string(i), track, Lane(kItems + i), {300, 206});
            fog->layer = Settings::LayerIndex("Target");
            Trigger(fog, {260, 150});
            fog->AddComponent<game::RunGameCarSlow>();
        }
        canvas->SetActive(true);
        game->InitRunGame();
        player.Step();
        game->StartGame();
        player.Step(3);
    }

    // Across the screen from the character's right; one lane in ten through the body, the rest through
    // the car and the unicorn or past them.
    static Vector2 Lane(int i) {
        const float x = -300 + static_cast<float>(i % 14) * 150;
        const float y = i % 10 == 0 ? 0.f : -480 + static_cast<float>((i * 37) % 97) * 10;
        return {x, y};
    }
    GameObject* Spawn(int lane) {
        GameObject* go = Instantiate(templateItem, track->transform());
        static_cast<RectTransform*>(go->transform())->anchoredPosition = Lane(lane);
        go->GetComponent<game::RunGameItem>()->SetInfo(game, body);
        go->SetActive(true);
        return go;
    }
    // Puts back the items caught a second ago, as the next ones along their lanes would come; false when
    // none was put back.
    bool Refill() {
        bool any = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]) continue;
            if (++gone[i] < 60) continue;
            gone[i] = 0;
            items[i] = Spawn(static_cast<int>(i));
            any = true;
        }
        return any;
    }

    Player player;
    GameObject* canvas = nullptr;
    GameObject* track = nullptr;
    GameObject* body = nullptr;
    GameObject* templateItem = nullptr;
    game::RunGame* game = nullptr;
    std::vector<Ref<GameObject>> items;
    std::vector<int> gone = std::vector<int>(kItems, 0);  // frames since each lane's item was caught
};

void BM_RunnerFrame60Items10Obstacles(benchmark::State& state) {
    Runner runner;
    long refills = 0;
    for (auto _ : state) {
        runner.player.Step();
        state.PauseTiming();
        if (runner.Refill()) ++refills;  // at most one lane's catch a frame in this layout
        state.ResumeTiming();
    }
    state.counters["catches"] =
        benchmark::Counter(static_cast<double>(refills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunnerFrame60Items10Obstacles)->Unit(benchmark::kMicrosecond);

}  // namespace
