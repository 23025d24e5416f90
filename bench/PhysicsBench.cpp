#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Player.h"

namespace {

long g_hooks = 0;

// Counts the trigger hooks its object gets.
class HookCounter : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D*) override { ++g_hooks; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++g_hooks; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++g_hooks; }
};

// 200 trigger circles drifting over a 20 x 10 area, every one moved each frame, then one physics frame of
// exactly one step: sync of the 200 bodies, the Box2D step and the trigger hooks of the pairs touching.
void BM_PhysicsFrame200MovingTriggers(benchmark::State& state) {
    engine::Player player;
    // The shipped layer matrix lets Trigger touch Trigger.
    const int layer = std::max(0, engine::LayerMask::NameToLayer("Trigger"));
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Trigger " + std::to_string(i));
        go->layer = layer;
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.3f;
        go->AddComponent<HookCounter>();
        moving.push_back(go->transform());
    }
    float t = 0;
    g_hooks = 0;
    for (auto _ : state) {
        t += engine::Time::fixedDeltaTime;
        for (size_t i = 0; i < moving.size(); ++i) {
            const float k = static_cast<float>(i);
            moving[i]->SetPosition({10 * std::sin(0.3f * t + 0.7f * k), 5 * std::cos(0.2f * t + 1.3f * k)});
        }
        engine::Time::deltaTime = engine::Time::fixedDeltaTime;
        engine::Physics2D::RunFrame();
    }
    state.counters["hooks/frame"] =
        benchmark::Counter(static_cast<double>(g_hooks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsFrame200MovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
