// The table reader on any bytes: decoding gives UTF-8 text (the saved records take nothing else), and
// the rows type their fields; the same bytes as both packaged tables, loaded as at start-up: the finish
// step runs once, and every record kept is one a lookup finds.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/system/Paths.h"
#include "game/data/CSVReader.h"
#include "game/data/TableManager.h"

namespace {
namespace fs = std::filesystem;
fs::path tables;

void CheckRows(const std::string& text) {
    for (const auto& row : game::CSVReader::ParseData(text))
        for (const auto& [column, value] : row) game::CSVReader::ValueText(value);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fs::path content = fuzz::ScratchDir("meadow-fuzz-csv");
    tables = content / "data" / "Table";
    fs::create_directories(tables);
    engine::Paths::SetContent(content);
    // The reader is a component of a scene object, as in the game.
    engine::SceneManager::AddLoadedScene(std::make_unique<engine::Scene>("Tables"));
    FUZZ_CHECK(game::CSVReader::instance() != nullptr);
    // Taken down before the engine's own state goes, as when the game quits.
    std::atexit([] { engine::SceneManager::UnloadAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    std::string text = game::CSVReader::Decode(bytes);
    FUZZ_CHECK(engine::IsUtf8(text));
    CheckRows(text);

    std::string file(bytes.begin(), bytes.end());
    fuzz::WriteFile(tables / "Table_LoginReward.csv", file);
    fuzz::WriteFile(tables / "Table_DecoPriceList.csv", file);
    game::TableManager& manager = game::TableManager::instance();
    manager.loadList.clear();
    manager.lastLoginDay = 0;
    int finished = 0;
    manager.LoadGameTable([&finished] { ++finished; });
    FUZZ_CHECK(finished == 1);
    int lastDay = 0;
    for (const auto& [day, reward] : manager.dayLoginRewardInfo) {
        FUZZ_CHECK(reward.day == day && manager.GetDayLoginReward(day) == &reward);
        lastDay = std::max(lastDay, day);
    }
    FUZZ_CHECK(manager.GetLastLoginDay() == lastDay);
    for (const auto& [name, categories] : manager.decoPriceInfo)
        for (const auto& [category, list] : categories)
            for (const auto& info : list) {
                FUZZ_CHECK(info.decoName == name && info.category == category);
                FUZZ_CHECK(manager.GetDecoPriceInfo(name, category, info.index) != nullptr);
            }
    return 0;
}
