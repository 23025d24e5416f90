// One save of the player's progress as a gold reward makes it: the gold changed and the whole main record
// sealed and written to the store on disk, for a fresh record and for one after some play. Each save is
// timed on its own for the median and p99. The store's main file changes only when its write-ahead log is
// copied in, so the longest run of saves that leave it unchanged is the most a lost log takes back; at the
// end a launch on the main file alone shows it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "game/GameTypes.h"
#include "game/data/UserDataManager.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

// A player's record after some play: two decorated rooms and a few purchases.
void Decorate(game::UserDataManager& data) {
    for (const char* room : {"House", "Garden"}) {
        std::vector<game::UserDecoItemInfo> items;
        for (int i = 0; i < 24; ++i)
            items.push_back({i % 4, i, Vector3{i * 0.5f, -i * 0.25f, 0}, Vector3{0, 0, i * 15.0f}});
        data.AddDecoInfo(room, items);
        for (int i = 0; i < 8; ++i) data.AddDecoBuyInfo(room, {i % 4, i});
    }
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The gold a launch reads from `copy`, a folder holding a copy of the store's main file alone.
int GoldReadFrom(const fs::path& copy) {
    PlayerPrefs::Close();
    Paths::SetUserData(copy);
    Player player;
    auto* data = game::UserDataManager::instance();
    data->Load();
    return data->GetGold();
}

void BM_SaveGoldAndRecord(benchmark::State& state) {
    Debug::SetEcho(false);
    game::RegisterTypes();
    const fs::path root = fs::temp_directory_path() / "meadow-bench-save";
    const fs::path folder = root / "user";
    fs::remove_all(root);
    fs::create_directories(folder);
    Paths::SetUserData(folder);
    std::vector<double> micros;
    micros.reserve(100000);
    int gold = 0;
    {
        Player player;
        auto* data = game::UserDataManager::instance();
        data->Load();
        if (state.range(0)) Decorate(*data);
        std::string mainFile = Contents(folder / "prefs.sqlite");
        int unchanged = 0, mostUnchanged = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            data->AddGold(1);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            std::string now = Contents(folder / "prefs.sqlite");
            unchanged = now == mainFile ? unchanged + 1 : 0;
            mostUnchanged = std::max(mostUnchanged, unchanged);
            mainFile = std::move(now);
        }
        state.counters["most_saves_only_in_log"] = mostUnchanged;
        gold = data->GetGold();
        // The main file as it is now, while the store is open: what survives a lost log.
        fs::create_directories(root / "copy");
        fs::copy_file(folder / "prefs.sqlite", root / "copy" / "prefs.sqlite");
    }
    state.counters["saves_only_in_log"] = gold - GoldReadFrom(root / "copy");
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    PlayerPrefs::Close();
    Paths::SetUserData({});
    fs::remove_all(root);
    Debug::SetEcho(true);
}
BENCHMARK(BM_SaveGoldAndRecord)
    ->ArgName("played")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
