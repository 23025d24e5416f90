/*
 * Checks how YAML settings are read, defaulted and refused, and how named layers turn into
 * collision masks. Settings is reached through static calls, so its state is shared by the whole
 * process; the fixture resets it around each test and supplies a fresh folder. A test typically
 * writes a YAML file there, loads it and reads the values back through the getters. A failed load
 * must report the file and leave the earlier values in force.
 */
#include "engine/system/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The values also checked in AnEmptyFileGivesTheDefaults differ from the defaults there (800
// against 1280, false against true), so a getter that ignored the file would be noticed. Layers
// are numbered by position: Default is 0, UI 4, Trigger 5, Target 6.
constexpr const char* kGood = R"(window: {width: 800, height: 600}
targetFrameRate: 30
cipherKey: "0123456789abcdef0123456789abcdef"
decoIconPath: "Deco/Icon/"
adUnitId: "unit-1"
testDeviceId: "device-1"
privacyPolicyUrl: "https://example.org/p"
analyticsLog: true
parentalGate: false
rewardVideos: {loadSeconds: 1.5, failLoads: 2, enabled: false}
storeName: Meadow Shop
layers: [Default, TransparentFX, IgnoreRaycast, Water, UI, Trigger, Target, Select]
layerCollisions:
  Trigger: [Target, Trigger]
  Default: [Default]
)";

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = test::FreshTempDir("meadow-settings");
        // Clears what an earlier test in the same process may have loaded.
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        // The content folder is shared state too; left set, it would name a folder that the next
        // line removes.
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path reaches Load. An existing file of that name is replaced.
        std::ofstream(m_dir / name) << text;
        return m_dir / name;
    }
    fs::path m_dir;
};

TEST_F(SettingsTest, ReadsEveryValueOfAGoodFile) {
    LogCapture log;
    ASSERT_TRUE(Settings::Load(Write("settings.yaml", kGood)));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Settings::WindowWidth(), 800);
    EXPECT_EQ(Settings::WindowHeight(), 600);
    EXPECT_EQ(Settings::TargetFrameRate(), 30);
    EXPECT_EQ(Settings::CipherKey(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Settings::DecoIconPath(), "Deco/Icon/");
    EXPECT_EQ(Settings::AdUnitId(), "unit-1");
    EXPECT_EQ(Settings::TestDeviceId(), "device-1");
    EXPECT_EQ(Settings::PrivacyPolicyUrl(), "https://example.org/p");
    EXPECT_TRUE(Settings::AnalyticsLog());
    EXPECT_FALSE(Settings::ParentalGate());
    EXPECT_FLOAT_EQ(Settings::RewardVideoLoadSeconds(), 1.5f);
    EXPECT_EQ(Settings::RewardVideoFailLoads(), 2);
    EXPECT_FALSE(Settings::RewardVideosEnabled());
    EXPECT_EQ(Settings::GetString("storeName"), "Meadow Shop");
    // A key with a typed getter can still be read as text. In the next call window is a map, not a
    // scalar, so the fallback comes back.
    EXPECT_EQ(Settings::GetString("targetFrameRate"), "30");
    EXPECT_EQ(Settings::GetString("window", "not a scalar"), "not a scalar");
    EXPECT_EQ(Settings::GetString("absent", "d"), "d");
    EXPECT_EQ(Settings::LayerCount(), 8);
    EXPECT_EQ(Settings::LayerIndex("Default"), 0);
    EXPECT_EQ(Settings::LayerIndex("Select"), 7);
    EXPECT_EQ(Settings::LayerIndex("Nope"), -1);
    EXPECT_EQ(Settings::LayerName(5), "Trigger");
    // Eight layers take the indices 0 to 7, so 8 is the first one past the end.
    EXPECT_EQ(Settings::LayerName(8), "");
    EXPECT_EQ(Settings::LayerName(-1), "");
}

TEST_F(SettingsTest, AnEmptyFileGivesTheDefaults) {
    ASSERT_TRUE(Settings::Load(Write("empty.yaml", "# nothing yet\n")));
    EXPECT_EQ(Settings::WindowWidth(), 1280);
    EXPECT_EQ(Settings::WindowHeight(), 720);
    EXPECT_EQ(Settings::TargetFrameRate(), 60);
    EXPECT_EQ(Settings::CipherKey(), "");
    EXPECT_FALSE(Settings::AnalyticsLog()) << "nothing stored unless asked";
    EXPECT_TRUE(Settings::ParentalGate()) << "the parents' buttons are held unless turned off";
    EXPECT_FLOAT_EQ(Settings::RewardVideoLoadSeconds(), 0.5f);
    EXPECT_EQ(Settings::RewardVideoFailLoads(), 0);
    EXPECT_TRUE(Settings::RewardVideosEnabled());
    EXPECT_EQ(Settings::LayerCount(), 1);
    EXPECT_EQ(Settings::LayerName(0), "Default");
}

TEST_F(SettingsTest, ReadsContentSettingsOnFirstUse) {
    Write("settings.yaml", "targetFrameRate: 24\n");
    // There is no Load here: the fixture left the settings unloaded, so the first getter reads
    // settings.yaml from the content folder. The folder must be set before that getter runs.
    Paths::SetContent(m_dir);
    EXPECT_EQ(Settings::TargetFrameRate(), 24);
}

TEST_F(SettingsTest, TheShippedFileLoadsCleanly) {
    LogCapture log;
    EXPECT_TRUE(Settings::Load(fs::path(MEADOW_CONTENT_DIR) / "settings.yaml"));
    EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Settings::CipherKey().size(), 32u);
    EXPECT_EQ(Settings::LayerName(0), "Default");
}

TEST_F(SettingsTest, ABrokenFileLogsWhereAndWhyAndChangesNothing) {
    struct Case {
        const char* text;
        int line;
        const char* key;
    };
    const Case cases[] = {
        // An unclosed list is found at the end of the file, inside the block of its key.
        {"targetFrameRate: 60\nwindow: {width: 800, height: [\n", 3, "window"},
        {"targetFrameRate: 60\nadUnitId: a: b\nlayers: [Default]\n", 2, "adUnitId"},
        {"a: 1\nwindow: {width: wide, height: 600}\n", 2, "window.width"},
        {"window:\n  width: 640\n  height: -5\n", 3, "window.height"},
        {"window:\n  depth: 3\n", 2, "window.depth"},
        {"window: 640x480\n", 1, "window"},
        {"\ntargetFrameRate: 12.5\n", 2, "targetFrameRate"},
        {"cipherKey: short\n", 1, "cipherKey"},
        {"adUnitId: [a, b]\n", 1, "adUnitId"},
        {"privacyPolicyUrl:\n", 1, "privacyPolicyUrl"},
        {"analyticsLog: yes please\n", 1, "analyticsLog"},
        {"a: 1\nparentalGate: [true]\n", 2, "parentalGate"},
        {"parentalGate:\n", 1, "parentalGate"},
        {"layers: Default\n", 1, "layers"},
        {"layers:\n  - Water\n", 2, "layers[0]"},
        {"layers:\n  - Default\n  - UI\n  - UI\n", 4, "layers[2]"},
        {"layers: [Default, UI]\nlayerCollisions:\n  UI: [Default, Lava]\n", 3, "layerCollisions.UI"},
        {"layers: [Default, UI]\nlayerCollisions:\n  Lava: [UI]\n", 3, "layerCollisions.Lava"},
        {"layers: [Default, UI]\nlayerCollisions:\n  UI: Default\n", 3, "layerCollisions.UI"},
        {"layerCollisions:\n", 1, "layerCollisions"},
        {"adUnitId: a\nadUnitId: b\n", 2, "adUnitId"},
        // A key written twice inside a block is refused too, not silently overwritten.
        {"window:\n  width: 800\n  width: 900\n", 3, "window"},
        {"- just\n- a list\n", 1, "(top level)"},
        {"window: {width: 100000, height: 600}\n", 1, "window.width"},
        {"targetFrameRate: 100000\n", 1, "targetFrameRate"},
        {"rewardVideos: on\n", 1, "rewardVideos"},
        {"rewardVideos: {loadSeconds: soon}\n", 1, "rewardVideos.loadSeconds"},
        {"rewardVideos:\n  loadSeconds: -1\n", 2, "rewardVideos.loadSeconds"},
        {"rewardVideos:\n  failLoads: 1.5\n", 2, "rewardVideos.failLoads"},
        {"rewardVideos: {enabled: maybe}\n", 1, "rewardVideos.enabled"},
        {"rewardVideos: {colour: red}\n", 1, "rewardVideos.colour"},
    };
    const fs::path good = Write("good.yaml", kGood);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Reloading the good file for each case keeps the cases independent of what the previous
        // bad file did.
        ASSERT_TRUE(Settings::Load(good));
        fs::path bad = Write("bad.yaml", c.text);
        // Opened after the good load, and anew for each case, so it holds just the messages of the
        // bad load.
        LogCapture log;
        EXPECT_FALSE(Settings::Load(bad));
        // ASSERT leaves the test when the count is wrong, so lines[0] below exists.
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& text = log.lines[0].text;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        // Together the two searches expect the full path followed by the place and key, as in
        // "bad.yaml:3: window.height: ".
        EXPECT_NE(text.find(bad.string() + ":" + std::to_string(c.line) + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(": ") + c.key + ": "), std::string::npos) << text;
        // Everything from the good file is still in force.
        EXPECT_EQ(Settings::WindowWidth(), 800);
        EXPECT_EQ(Settings::TargetFrameRate(), 30);
        EXPECT_EQ(Settings::AdUnitId(), "unit-1");
        EXPECT_EQ(Settings::LayerCount(), 8);
        // Default and Trigger are not paired in kGood, while without a list they would collide, so
        // false shows that the collision table survived as well.
        EXPECT_FALSE(Settings::LayersCollide(0, 5));
    }
}

TEST_F(SettingsTest, AMissingFileLogsAndKeepsTheDefaults) {
    LogCapture log;
    EXPECT_FALSE(Settings::Load(m_dir / "absent.yaml"));
    EXPECT_TRUE(log.Contains((m_dir / "absent.yaml").string()));
    EXPECT_EQ(Settings::WindowWidth(), 1280);
}

TEST_F(SettingsTest, WithoutACollisionListEveryLayerTouchesEveryLayer) {
    ASSERT_TRUE(Settings::Load(Write("s.yaml", "layers: [Default, UI, Trigger]\n")));
    // Layer 31 has no name in this file but still collides: indices run from 0 to 31, one bit each
    // in a 32-bit mask.
    for (int a : {0, 1, 2, 31}) {
        for (int b : {0, 1, 2, 31}) EXPECT_TRUE(Settings::LayersCollide(a, b)) << a << "," << b;
    }
    EXPECT_EQ(Settings::CollisionMask(1), 0xffffffffu);
    EXPECT_FALSE(Settings::LayersCollide(-1, 0));
    EXPECT_FALSE(Settings::LayersCollide(0, 32));
    EXPECT_EQ(Settings::CollisionMask(32), 0u);
}

TEST_F(SettingsTest, ACollisionListTouchesOnlyItsPairsBothWays) {
    ASSERT_TRUE(Settings::Load(Write("s.yaml", kGood)));
    const int trigger = Settings::LayerIndex("Trigger"), target = Settings::LayerIndex("Target");
    const int ui = Settings::LayerIndex("UI");
    EXPECT_TRUE(Settings::LayersCollide(trigger, target));
    // The file lists Target under Trigger and not the reverse, yet the pair must hold both ways.
    EXPECT_TRUE(Settings::LayersCollide(target, trigger));
    EXPECT_TRUE(Settings::LayersCollide(trigger, trigger));
    EXPECT_TRUE(Settings::LayersCollide(0, 0));
    // Once a list exists, a pair that is not in it does not collide, not even a layer with itself.
    EXPECT_FALSE(Settings::LayersCollide(target, target));
    EXPECT_FALSE(Settings::LayersCollide(0, trigger));
    EXPECT_FALSE(Settings::LayersCollide(ui, ui));
    EXPECT_FALSE(Settings::LayersCollide(ui, 20));
    // Trigger is 5 and Target 6, so Target's mask is 1 << 5 = 32 and Trigger's is 32 + 64 = 96.
    EXPECT_EQ(Settings::CollisionMask(target), 1u << trigger);
    EXPECT_EQ(Settings::CollisionMask(trigger), (1u << trigger) | (1u << target));
}

TEST_F(SettingsTest, AnEmptyCollisionListTouchesNothingAndGapsStayUnnamed) {
    // An empty map differs from a missing key: a missing one lets every pair collide, an empty one
    // lets none. The blank second entry still takes index 1, which puts Water at 2.
    ASSERT_TRUE(Settings::Load(Write("s.yaml", "layers: [Default, '', Water]\nlayerCollisions: {}\n")));
    EXPECT_FALSE(Settings::LayersCollide(0, 0));
    EXPECT_EQ(Settings::CollisionMask(2), 0u);
    EXPECT_EQ(Settings::LayerIndex("Water"), 2);
    EXPECT_EQ(Settings::LayerIndex(""), -1);
    EXPECT_EQ(Settings::LayerName(1), "");
}

}  // namespace
}  // namespace engine
