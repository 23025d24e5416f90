// A decoration container's LoadData: 8 categories of 12 items (7 at anchors, 1 of stickers) and a saved
// layout of one item at each anchor and 40 stickers. Timed alone (the catalogue prepared at creation, as
// in the decoration game) and with the preparation (as a preview loads a container not yet created).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/system/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/app/GameConfig.h"
#include "game/data/UserDataManager.h"
#include "game/deco/DecoItems.h"
#include "game/deco/TouchToMove.h"

using namespace engine;

namespace {

constexpr int kCategories = 8;
constexpr int kItems = 12;
// With one item at each of the 7 anchors this makes 47 placed items, the count Run checks after
// each load.
constexpr int kStickers = 40;

// The `true` passed to Create gives the object a RectTransform, which the static_cast below relies
// on.
GameObject* Rect(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent, true);
    static_cast<RectTransform*>(go->transform())->sizeDelta = size;
    return go;
}

// An inactive container: categories 0..6 anchored (one place each), 7 the stickers.
game::DecoItems* Container(GameObject* canvas, const std::shared_ptr<Sprite>& sprite) {
    GameObject* root = Rect("Room", canvas, {1920, 1080});
    // Switched off before the component is added, so that Run decides whether activation falls
    // inside or outside the timed part.
    root->SetActive(false);
    auto* items = root->AddComponent<game::DecoItems>();
    items->decoName = "Bench";
    for (int c = 0; c < kCategories; ++c) {
        const bool free = c == kCategories - 1;
        game::DecoItemInfo info;
        info.sortOrder = c;
        // Each anchored category gets a bit of its own: category 0 has 1, category 3 has 8,
        // category 6 has 64. The stickers have no bit set.
        info.channel = free ? 0 : 1 << c;
        game::DecoitemInfoSlot slot;
        GameObject* base = Rect("Base", root, {10, 10});
        slot.itemBase = base;
        if (!free) slot.pos = Rect("Pos", root, {10, 10});
        for (int k = 0; k < kItems; ++k) {
            GameObject* item = Rect("Item", base, {180, 180});
            Rect("Art", item, {180, 180})->AddComponent<Image>()->sprite = sprite;
            if (free) item->AddComponent<CircleCollider2D>()->radius = 70;
        }
        // The slot goes in by value, so its base and place must be set before this line.
        info.itemList.push_back(slot);
        items->decoItemList.push_back(info);
    }
    return items;
}

// The player is the first member, so it exists before the constructor body creates any object and
// is destroyed after the other members.
struct World {
    World() {
        game::RegisterTypes();
        dir = std::filesystem::temp_directory_path() / "meadow-deco-bench";
        // Saves left by an earlier run that was cut short would otherwise be loaded as this run's
        // data.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Paths::SetUserData(dir);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        GameObject::Create("GameConfig")->AddComponent<game::GameConfig>()->DecoIconPath = "Test";
        sprite = Sprite::Load("resources/Test/dot.svg", nullptr);
        auto* data = game::UserDataManager::instance();
        data->Load();
        std::vector<game::UserDecoItemInfo> layout;
        // Steps of 5 modulo 12 give items 0, 5, 10, 3, 8, 1 and 6, a different one in each
        // category.
        for (int c = 0; c < kCategories - 1; ++c) layout.push_back({c, (c * 5) % kItems, {}, {}});
        // Sticker 0 lies at x = -400 and sticker 39 at x = 380, 20 apart in one row; the item
        // index starts over after every 12.
        for (int s = 0; s < kStickers; ++s)
            layout.push_back(
                {kCategories - 1, s % kItems, {static_cast<float>(s * 20 - 400), 50.f, 0.f}, {}});
        // Stored under the same name as the container's decoName.
        data->AddDecoInfo("Bench", layout);
    }
    ~World() {
        // The store is closed before the folder it lives in is deleted.
        PlayerPrefs::Close();
        Paths::SetUserData({});
        std::filesystem::remove_all(dir);
    }
    Player player;
    std::filesystem::path dir;
    GameObject* canvas = nullptr;
    std::shared_ptr<Sprite> sprite;
};

// Every pass builds a new container from the same saved layout, and building and removing it stay
// untimed.
void Run(benchmark::State& state, bool prepared) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        game::DecoItems* items = Container(world.canvas, world.sprite);
        if (prepared) items->gameObject()->SetActive(true);
        state.ResumeTiming();
        items->LoadData();
        // Here activation is on the clock, after LoadData has run on the inactive container.
        if (!prepared) items->gameObject()->SetActive(true);
        state.PauseTiming();
        // A load that placed too little would look fast, so a wrong count fails the benchmark.
        if (items->decoList.size() != kCategories - 1 + kStickers)
            state.SkipWithError("the layout was not placed");
        Object::Destroy(items->gameObject());
        // A frame is played after the Destroy so that old containers do not pile up over the
        // passes.
        world.player.Step();
        state.ResumeTiming();
    }
}

void BM_DecoLoadData(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_DecoLoadData)->Unit(benchmark::kMicrosecond);

// The difference from BM_DecoLoadData is roughly what preparation and activation cost.
void BM_DecoPrepareAndLoadData(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_DecoPrepareAndLoadData)->Unit(benchmark::kMicrosecond);

}  // namespace
