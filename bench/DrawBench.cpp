// Drawing a frame: building the draw list of a busy UI (to a renderer that does nothing), and the software
// renderer filling a full HD frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
// Fills a canvas with overlapping images and times the two halves of drawing apart. One benchmark
// rebuilds the draw list on every pass and hands it to a renderer that only keeps the compiler
// from dropping the work; the other builds the list once and times the software renderer alone.
// The scene is stepped before the timed loops and not inside them, so each pass sees the same
// picture.
class NullRenderer : public Renderer {
  public:
    void Render(const DrawList& list) override { benchmark::DoNotOptimize(list.vertices.data()); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

// `count` images over a 1920 × 1080 canvas, every other one showing a sprite, `size` UI units square.
void MakeImages(int count, float size) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    auto sun = Sprite::Load("art/sun.svg", nullptr);
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Image " + std::to_string(i), root, true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->sizeDelta = {size, size};
        // The multipliers scatter the images without random numbers, so every run has the same
        // layout: x falls in -900..899 and y in -500..499. Image 20 gives 1940 % 1800 - 900 = -760
        // and 1060 % 1000 - 500 = -440.
        rt->anchoredPosition = {static_cast<float>((i * 97) % 1800) - 900,
                                static_cast<float>((i * 53) % 1000) - 500};
        auto* image = go->AddComponent<Image>();
        image->color = {1, 1, 1, 0.8f};
        if (i % 2 == 0) image->sprite = sun;
    }
}

void BM_BuildDrawList2000Images200Particles(benchmark::State& state) {
    Player player;
    MakeImages(2000, 80);
    auto* ps = GameObject::Create("Sparkles")->AddComponent<ParticleSystem>();
    // With no steady emission, the particles come from the burst of 200 alone, which just fills
    // maxParticles.
    ps->emissionRate = 0;
    ps->startLifetime = 1000;
    ps->startSpeed = 0.5f;
    ps->shapeRadius = 3;
    ps->maxParticles = 200;
    ps->bursts = {{0, 200}};
    player.Step(2);
    SceneDrawer drawer;
    DrawList list;
    NullRenderer target;
    for (auto _ : state) {
        drawer.Build(list);
        target.Render(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_BuildDrawList2000Images200Particles)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender1080p200Images(benchmark::State& state) {
    Player player;
    // 200 squares of 200 units cover 8,000,000 square units, nearly four times the 1920 × 1080
    // canvas, so pixels are filled repeatedly.
    MakeImages(200, 200);
    player.Step();
    SceneDrawer drawer;
    DrawList list;
    drawer.Build(list);
    SoftwareRenderer renderer;
    for (auto _ : state) renderer.Render(list);
}
BENCHMARK(BM_SoftwareRender1080p200Images)->Unit(benchmark::kMillisecond);

}  // namespace
