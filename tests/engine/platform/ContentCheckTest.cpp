/*
 * Runs ContentCheck over a fixture folder, the shipped content and small folders the tests write,
 * and compares its messages with the expected text, line numbers included. Run gathers the errors
 * in one list, scenes before prefabs, and takes two lists of extra checks: the first for content
 * such as the tables, the second for functions that are handed a loaded scene. RunCheck goes
 * through the game binary instead and reads what it prints. In a ContentFolder test, Write has to
 * put the files in place before either of them reads the folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/ContentCheck.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/GameTypes.h"
#include "game/app/ContentRules.h"
#include "game/data/TableManager.h"
#include "support/Probe.h"
#include "support/TempDir.h"

using namespace engine;
using testing::HasSubstr;

namespace {
TEST(ContentCheck, ListsEveryErrorOfEveryKindOfFile) {
    Player player;
    Paths::SetContent(MEADOW_FIXTURES_DIR "/broken_content");
    auto errors = ContentCheck::Run();
    // Comes before ASSERT_EQ, which returns from the test on a failure and would skip it. The
    // assert in turn keeps errors[0] to errors[3] in range.
    Paths::SetContent("");
    ASSERT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("scenes/bad.yaml:4: /A: Holdr: unknown component Holdr"));
    EXPECT_THAT(errors[1], HasSubstr("prefabs/bad.yaml:2: /P: active: expected true or false"));
    EXPECT_THAT(errors[2], HasSubstr("clips/bad.yaml:2"));
    EXPECT_THAT(errors[3], HasSubstr("materials/bad.yaml:1"));
}

TEST(ContentCheck, TheShippedContentIsClean) {
    Player player;
    game::RegisterTypes();  // the shipped scenes use the game's components
    EXPECT_EQ(ContentCheck::Run({game::TableManager::Check}, {game::ContentRules::CheckScene}),
              std::vector<std::string>{});
}

// The game's --check on `content`: what it prints and its exit status.
std::pair<std::string, int> RunCheck(const std::string& content) {
    // MEADOW_BIN must be set, as a std::string can't be made from null; the tests that call this
    // skip without it. Error output is dropped, so the result holds standard output alone.
    std::string cmd =
        std::string(std::getenv("MEADOW_BIN")) + " --check --content " + content + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe.get())) out += buf;
    // release() keeps the deleter from closing the pipe a second time. The number is a wait
    // status, in which exit code 1 reads 256 on Linux, so the tests compare it with 0 and no other
    // value.
    return {out, pclose(pipe.release())};
}

// The game's --check prints each error and fails.
TEST(ContentCheck, CommandLinePrintsErrorsAndFails) {
    if (!std::getenv("MEADOW_BIN")) GTEST_SKIP() << "run through ctest, which names the game binary";
    auto [out, status] = RunCheck(MEADOW_FIXTURES_DIR "/broken_content");
    EXPECT_THAT(out, HasSubstr("scenes/bad.yaml:4: /A: Holdr: unknown component Holdr"));
    EXPECT_THAT(out, HasSubstr("4 errors"));
    EXPECT_NE(status, 0);
}

// A content folder the test writes, file by file.
class ContentFolder : public testing::Test {
  protected:
    void SetUp() override {
        test::RegisterTestTypes();
        m_dir = test::FreshTempDir("meadow-check");
        Paths::SetContent(m_dir);
    }
    void TearDown() override {
        Paths::SetContent("");
        Settings::Reset();
        std::filesystem::remove_all(m_dir);
    }
    // Creates missing folders and replaces a file that is already there. The stream is a temporary
    // that closes at the end of the statement, so the text is written out before Run or the game
    // reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_dir / path).parent_path());
        std::ofstream(m_dir / path, std::ios::binary) << text;
    }
    std::string ShippedSettings() {
        std::ifstream in(std::string(MEADOW_CONTENT_DIR) + "/settings.yaml");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Made before SetUp and destroyed after TearDown, so a player exists for the whole test.
    Player m_player;
    std::filesystem::path m_dir;
};

TEST_F(ContentFolder, SettingsWithoutTheirLayersAreOneErrorAboutSettings) {
    // Two objects that name a layer, written to two files below: hence "4 objects in 2 files".
    const std::string scene = "objects:\n  - {name: A, layer: Trigger}\n  - {name: B, layer: Target}\n";
    const std::string settings = ShippedSettings();
    const size_t layers = settings.find("layers: [Default");
    ASSERT_NE(layers, std::string::npos);
    // The reader finds the cut on the line after the layers' own, where the text ends.
    const std::string cutLine =
        std::to_string(2 + std::count(settings.begin(), settings.begin() + layers, '\n'));
    const struct {
        const char* name;
        std::string settings;
        std::vector<std::string> errors;  // their starts
    } cases[] = {
        {"no layers key",
         "targetFrameRate: 60\n",
         {"settings.yaml: layers: not given, so the layers named by 4 objects in 2 files are unknown"}},
        {"cut short in the layers",
         settings.substr(0, layers + 30),
         {"Settings: " + (m_dir / "settings.yaml").string() + ":" + cutLine + ": layers: bad YAML",
          "settings.yaml: layers: not read, so the layers named by 4 objects in 2 files are unknown"}},
        {"cut short before the layers",
         settings.substr(0, layers),
         {"settings.yaml: layers: not given, so the layers named by 4 objects in 2 files are unknown"}},
    };
    Write("scenes/a.yaml", scene);
    Write("scenes/b.yaml", scene);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("settings.yaml", c.settings);
        auto errors = ContentCheck::Run();
        ASSERT_EQ(errors.size(), c.errors.size()) << testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], testing::StartsWith(c.errors[i]));
    }
    // With the whole settings the same scenes give no error, so the errors above came from the
    // settings alone.
    Write("settings.yaml", settings);
    EXPECT_EQ(ContentCheck::Run(), std::vector<std::string>{});
}

TEST_F(ContentFolder, ASceneNamedByAnotherFileMustExist) {
    Write("settings.yaml", "");
    Write("scenes/a.yaml",
          "objects:\n  - name: A\n    components:\n      - Holder: {scene: b}\n"
          "  - name: B\n    components:\n      - Holder: {scene: nowhere}\n"
          "  - name: C\n    components:\n      - Holder: {scene: \"\"}\n");
    Write("scenes/b.yaml", "objects: []\n");
    // No scene uses this prefab, yet its fields are checked as well.
    Write("prefabs/p.yaml", "name: P\ncomponents:\n  - Holder: {scene: lost}\n");
    EXPECT_EQ(ContentCheck::Run(),
              (std::vector<std::string>{
                  "scenes/a.yaml:7: /B: Holder.scene: no scene \"nowhere\" (scenes/nowhere.yaml)",
                  "prefabs/p.yaml:3: /P: Holder.scene: no scene \"lost\" (scenes/lost.yaml)"}));
}

// A scene check names what it finds by the line it was written on: a field's own line, else its
// component's, else its object's, else (inside a prefab) the instance's.
TEST_F(ContentFolder, ASceneCheckNamesTheLineOfWhatItFinds) {
    Write("settings.yaml", "");
    Write("prefabs/p.yaml", "name: P\nchildren:\n  - name: Inner\n    components:\n      - Holder: {}\n");
    Write("scenes/a.yaml",
          "objects:\n"
          "  - name: A\n"
          "    components:\n"
          "      - Probe: {}\n"
          "      - Holder:\n"
          "          count: 2\n"
          "          label: slow\n"
          "    children:\n"
          "      - prefab: prefabs/p.yaml\n");
    // This scene has no Holder, so the check below adds nothing and the load error stands alone.
    Write("scenes/broken.yaml", "objects:\n  - name: B\n    components:\n      - Holdr: {}\n");
    auto findings = ContentCheck::Run({}, {[](const CheckedScene& scene, std::vector<std::string>& out) {
                                          for (GameObject* root : scene.scene.GetRootGameObjects())
                                              for (auto* h : root->GetComponentsInChildren<test::Holder>()) {
                                                  out.push_back(scene.Finding(h, "too slow", "label"));
                                                  out.push_back(scene.Finding(h, "no speed", "speed"));
                                                  out.push_back(scene.Finding(h->gameObject(), "here"));
                                              }
                                      }});
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "scenes/a.yaml:7: /A: Holder.label: too slow",
                            "scenes/a.yaml:5: /A: Holder.speed: no speed",
                            "scenes/a.yaml:2: /A: here",
                            "scenes/a.yaml:9: /A/P/Inner: Holder.label: too slow",
                            "scenes/a.yaml:9: /A/P/Inner: Holder.speed: no speed",
                            "scenes/a.yaml:9: /A/P/Inner: here",
                            "scenes/broken.yaml:4: /B: Holdr: unknown component Holdr",
                        }));
}

// --check reads the tables as the start-up does and prints what reading them logs.
TEST_F(ContentFolder, CommandLineChecksTheTables) {
    if (!std::getenv("MEADOW_BIN")) GTEST_SKIP() << "run through ctest, which names the game binary";
    Write("settings.yaml", ShippedSettings());
    const std::string bom = "\xEF\xBB\xBF";
    Write("data/Table/Table_LoginReward.csv", bom + "Day,RewardGold\r\r\n1,10\r\r\n2,20\r\r\n");
    Write("data/Table/Table_DecoPriceList.csv",
          bom + "DecoName,Category,Index,PriceType,Price\nHouse,0,x,1,30\nHouse,0,2,1,50\n");
    auto [out, status] = RunCheck(m_dir.string());
    EXPECT_THAT(out, HasSubstr("Table/Table_LoginReward.csv:2: the table ends here, at an empty first field; "
                               "2 lines with text from here on are not read\n"));
    EXPECT_THAT(out, HasSubstr("Table/Table_LoginReward.csv: no rows\n"));
    EXPECT_THAT(out, HasSubstr("Table/Table_DecoPriceList: row 1 (line 2) skipped: column \"Index\" is not a "
                               "whole number: \"x\"\n"));
    // The three are the early end, the table without rows and the skipped row; the second row of
    // the price list adds none.
    EXPECT_THAT(out, HasSubstr(": 3 errors"));
    EXPECT_NE(status, 0);

    // The reward table stays as it was, so this run looks just for the message about the missing
    // file.
    std::filesystem::remove(m_dir / "data/Table/Table_DecoPriceList.csv");
    std::tie(out, status) = RunCheck(m_dir.string());
    EXPECT_THAT(out, HasSubstr("Table/Table_DecoPriceList.csv: no such file\n"));
}
}  // namespace
