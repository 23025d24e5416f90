// The lobby: whole frames while the picture glides from arrow to arrow (the scroll, the clouds sliding,
// the entries and the draw list), and reading the lobby scene file.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/ui/UILobby.h"

using namespace engine;

namespace {

// Keeps the lobby scroll moving by pressing an arrow whenever the last glide has ended, and times
// each frame, including those that start a glide. A second benchmark times reading the same
// scene's file without stepping any frames. Both register the game's types before they touch the
// scene.
void BM_LobbyFrameWhileGliding(benchmark::State& state) {
    Player player;
    game::RegisterTypes();
    SceneManager::LoadSceneAsync("lobby");
    player.RunSeconds(1);
    auto lobbies = FindObjectsOfType<game::UILobby>();
    if (lobbies.empty()) {
        state.SkipWithError("no lobby scroll");
        return;
    }
    game::UILobby* lobby = lobbies.front();
    int dir = 1;
    long glides = 0;
    for (auto _ : state) {
        // While a glide runs, the pass is just a frame.
        if (!lobby->scrollCo) {
            const float at = lobby->scroll->horizontalNormalizedPosition();
            // Turns round at either end, with a margin of 0.01 for rounding; in between, the
            // direction is kept. At 1.0 it turns left and goes on left through 0.5 until it is at
            // 0.01 or below.
            if (at >= 0.99f) dir = -1;
            if (at <= 0.01f) dir = 1;
            dir > 0 ? lobby->OnRight() : lobby->OnLeft();
            ++glides;
        }
        player.Step();
    }
    state.counters["glides"] = static_cast<double>(glides);
}
BENCHMARK(BM_LobbyFrameWhileGliding)->Unit(benchmark::kMicrosecond);

void BM_LobbySceneFileLoad(benchmark::State& state) {
    Player player;
    game::RegisterTypes();
    for (auto _ : state) {
        std::vector<LoadError> errors;
        auto scene = SceneFile::Load("lobby", errors);
        if (!scene || !errors.empty()) state.SkipWithError("the lobby scene did not load");
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LobbySceneFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
