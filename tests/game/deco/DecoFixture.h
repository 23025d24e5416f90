#pragma once
// Shared pieces of the decoration tests: a container built in code under the touch test player's canvas
// (categories anchored or free, templates whose pictures name their icons), the user data in a fresh
// folder, and a count of the main record's writes as the store sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/system/Paths.h"
#include "game/app/GameConfig.h"
#include "game/data/TableManager.h"
#include "game/data/UserDataManager.h"
#include "game/deco/DecoItems.h"
#include "support/RawStore.h"
#include "support/TempDir.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::deco_test {
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

/// One category of a test catalogue.
struct Category {
    int sortOrder = 0;
    int channel = 0;
    bool isDefault = false;
    bool free = false;
    int items = 4;
    int slots = 1;
};

/// Where the free templates sit, and the anchors, on screen.
constexpr Vector2 kFreeAt{700, 540};
inline Vector2 AnchorAt(int category, int slot) {
    return {300.f + 200.f * static_cast<float>(category), 800.f - 150.f * static_cast<float>(slot)};
}

class DecoFixture : public tool_test::ToolFixture {
  protected:
    DecoFixture() {
        m_dir = test::FreshTempDir("meadow-deco");
        engine::Paths::SetUserData(m_dir);
        GameObject* config = GameObject::Create("GameConfig");
        config->AddComponent<GameConfig>()->DecoIconPath = "Test";
        DecoItems::random().seed(7);
    }
    ~DecoFixture() override {
        TableManager::instance().decoPriceInfo.clear();
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        std::filesystem::remove_all(m_dir);
    }

    /// The user data, loaded (a first launch) with `gold`.
    UserDataManager* Data(int gold = 0) {
        UserDataManager* data = UserDataManager::instance();
        data->Load();
        if (gold > 0) data->AddGold(gold);
        return data;
    }

    /// An inactive container named `name` with `categories` in the given order; activate it to prepare.
    DecoItems* Container(const std::vector<Category>& categories, const std::string& name = "Test") {
        GameObject* root = Rect("Room " + name, kCentre, {1920, 1080});
        root->SetActive(false);
        auto* items = root->AddComponent<DecoItems>();
        items->decoName = name;
        auto dot = engine::Sprite::Load("resources/Test/dot.svg", nullptr);
        for (std::size_t c = 0; c < categories.size(); ++c) {
            const Category& category = categories[c];
            DecoItemInfo info;
            info.sortOrder = category.sortOrder;
            info.channel = category.channel;
            info.isDefault = category.isDefault;
            info.categoryImage = dot;
            for (int s = 0; s < category.slots; ++s) {
                const int ci = static_cast<int>(c);
                DecoitemInfoSlot slot;
                const Vector2 at = category.free ? kFreeAt : AnchorAt(ci, s);
                GameObject* base =
                    Rect("Base " + std::to_string(c) + "." + std::to_string(s), at, {10, 10}, root);
                slot.itemBase = base;
                if (!category.free)
                    slot.pos = Rect("Pos " + std::to_string(c) + "." + std::to_string(s), at, {10, 10}, root);
                for (int k = 0; k < category.items; ++k) {
                    GameObject* item = GameObject::Create("Item " + std::to_string(k), base, true);
                    static_cast<RectTransform*>(item->transform())->sizeDelta = {100, 100};
                    GameObject* art = GameObject::Create("Art", item, true);
                    static_cast<RectTransform*>(art->transform())->sizeDelta = {100, 100};
                    art->AddComponent<engine::Image>()->sprite = dot;
                    if (category.free) {
                        auto* box = item->AddComponent<engine::BoxCollider2D>();
                        box->size = {100, 100};
                        box->isTrigger = true;
                    }
                }
                info.itemList.push_back(slot);
            }
            items->decoItemList.push_back(info);
        }
        return items;
    }

    /// The categories of the placed items, back to front.
    static std::vector<int> Placed(const DecoItems* items) {
        std::vector<int> out;
        for (const auto& entry : items->decoList) out.push_back(entry.info.category);
        return out;
    }

    /// The screen position of an object.
    Vector2 ScreenOf(const GameObject* go) const {
        Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        return {s.x, s.y};
    }

    /// Counts the writes of "GameData" from now on; with `allowed` >= 0, the writes after that many fail
    /// as a full disk would (a game killed before them).
    void WatchWrites(int allowed = -1) {
        m_store = std::make_unique<test::RawStore>(engine::PlayerPrefs::FilePath());
        m_store->Exec("CREATE TABLE IF NOT EXISTS writes (n INTEGER)");
        m_store->Exec(
            "CREATE TRIGGER count_writes AFTER INSERT ON prefs WHEN NEW.key = 'GameData' "
            "BEGIN INSERT INTO writes VALUES (1); END");
        if (allowed >= 0)
            m_store->Exec(
                "CREATE TRIGGER fail_writes BEFORE INSERT ON prefs WHEN NEW.key = 'GameData' AND "
                "(SELECT count(*) FROM writes) >= " +
                std::to_string(allowed) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    int Writes() {
        int n = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3* db = nullptr;
        sqlite3_open(engine::PlayerPrefs::FilePath().c_str(), &db);
        sqlite3_prepare_v2(db, "SELECT count(*) FROM writes", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<test::RawStore> m_store;
};

}  // namespace game::deco_test
