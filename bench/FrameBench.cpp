// A frame of a busy scene, and loading a big scene file.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Yaml.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"

using namespace engine;

namespace {
// Moves a little every frame, as dragged and tweened things do.
class Mover : public Behaviour {
  public:
    float speed = 1;
    float phase = 0;
    // These names are the keys BigScene writes under Mover, so the two must change together.
    static void Reflect(Fields<Mover>& f) {
        f("speed", &Mover::speed);
        f("phase", &Mover::phase);
    }
    void Update() override {
        phase += Time::deltaTime * speed;
        Vector3 p = transform()->localPosition();
        // Only x is replaced, and it stays within -3..3; the x an object was created with is lost
        // at the first update, while its y and z are kept.
        p.x = std::sin(phase) * 3;
        transform()->SetLocalPosition(p);
    }
    // Never finishes: every 0.1 seconds it wakes and nudges the phase that Update also advances.
    FrameTask Blink() {
        for (;;) {
            co_await Seconds{0.1f};
            phase += 0.01f;
        }
    }
};

// The library may call a benchmark function several times while it settles on an iteration count,
// and two benchmarks here need Mover, so the flag keeps the registration to one per process.
void RegisterMover() {
    static bool done = false;
    if (!done) TypeRegistry::Register<Mover, Behaviour>("Mover");
    done = true;
}

void BM_Frame2000Objects(benchmark::State& state) {
    Player player;
    RegisterMover();
    auto* root = GameObject::Create("root");
    for (int i = 0; i < 2000; ++i) {
        auto* go = GameObject::Create("o" + std::to_string(i), root);
        // A grid 40 wide and 50 high: object 85 starts at (5, 2).
        go->transform()->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        auto* m = go->AddComponent<Mover>();
        m->phase = static_cast<float>(i);
        // Gives 200 of the 2000 objects a trigger collider, and 20 of those also a running task.
        if (i % 10 == 0) {
            auto* c = go->AddComponent<CircleCollider2D>();
            c->radius = 0.4f;
            c->isTrigger = true;
        }
        if (i % 100 == 0) m->StartTask(m->Blink());
    }
    player.Step(3);
    for (auto _ : state) player.Step();
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// Writes the scene as YAML, where the indentation carries the nesting: both component lines must
// start at the same column to land in one list. Item 55 gets pos [5, 1] and, being a multiple of
// 5, a collider as well.
std::string BigScene(int objects) {
    std::string s = "scene: big\nobjects:\n  - name: Root\n    children:\n";
    for (int i = 0; i < objects; ++i) {
        s += "      - name: Item " + std::to_string(i) + "\n";
        s += "        transform: {pos: [" + std::to_string(i % 50) + ", " + std::to_string(i / 50) +
             "], rot: 15}\n";
        s += "        components:\n          - Mover: {speed: 1.5, phase: 0.25}\n";
        if (i % 5 == 0) s += "          - CircleCollider2D: {radius: 0.5, isTrigger: true}\n";
    }
    return s;
}

void BM_LoadScene1000Objects(benchmark::State& state) {
    Player player;
    RegisterMover();
    std::string text = BigScene(1000);
    for (auto _ : state) {
        // A fresh list for each pass, so an error reported there belongs to that load.
        std::vector<LoadError> errors;
        auto scene = SceneFile::Parse(text, "scenes/big.yaml", errors);
        if (!scene || !errors.empty()) state.SkipWithError("the big scene did not load");
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
void BM_ParseYaml1000Objects(benchmark::State& state) {
    // The same text as the scene loading benchmark, so the two times can be set side by side.
    std::string text = BigScene(1000);
    for (auto _ : state) {
        Node n;
        std::string error;
        benchmark::DoNotOptimize(ParseYamlText(text, n, error));
    }
}
BENCHMARK(BM_ParseYaml1000Objects)->Unit(benchmark::kMillisecond);
}  // namespace
