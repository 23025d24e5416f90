/*
 * Runs two checks on each shipped scene, with the scene file's stem as the test parameter. The
 * fixture pairs a window that must run on SDL's "software" driver with a Player that loads and
 * steps the scene. The first test gives one DrawList to both the engine's own renderer and the SDL
 * one and compares the pictures within a tolerance. The second plays by touch with the SDL
 * renderer attached throughout and compares the picture it kept with a full redraw, allowing no
 * difference. Pictures are written to a temporary folder only when a comparison fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlTestSupport.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/system/Paths.h"
#include "engine/system/Screen.h"
#include "game/GameTypes.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// A machine without a GPU draws with SDL's software renderer: each shipped scene's frame there must look
// as the engine's own software renderer draws it (up to edges and SDL's sampling).
constexpr int kWidth = 1280, kHeight = 720;  // the game's window
// Allowed difference per colour channel, in steps of a byte: 100 against 124 still passes, 100
// against 125 counts as differing.
constexpr int kChannelTolerance = 24;
constexpr double kMaxDiffering = 0.02;  // the outlines of a busy screen (the lobby: about 1 %)

// Evaluated while the tests are being registered, before any SetUp, so Paths::Content() must
// already work then. The names are sorted because directory_iterator promises no order.
std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::Content() / "scenes"))
        if (entry.path().extension() == ".yaml") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SoftwareDriverSceneTest : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        std::string error;
        window = test::OpenSoftwareWindow(kWidth, kHeight, &error);
        ASSERT_NE(window, nullptr) << error;
        // Without this check the comparison could pass on another driver and tell nothing about
        // the software one.
        ASSERT_EQ(window->renderer().driverName(), "software");
    }
    void TearDown() override {
        // The second test leaves the window's renderer set on the player, so the player goes while
        // that renderer is still there.
        player.reset();
        window.reset();
        Screen::Reset();
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Player> player = std::make_unique<Player>();
};

TEST_P(SoftwareDriverSceneTest, DrawsAsTheEngineSoftwareRendererDoes) {
    game::RegisterTypes();
    auto load = SceneManager::LoadSceneAsync(GetParam());
    player->Step();
    // The load is asynchronous, and a single Step has to be enough to finish it.
    ASSERT_TRUE(load->isDone && !load->failed) << GetParam();
    player->Step(3);
    SoftwareRenderer reference;
    player->SetRenderer(&reference);
    player->Step();
    // The reference dies with this test body but the player lives until TearDown, so the pointer
    // is taken back here.
    player->SetRenderer(nullptr);
    // This is the list from the last Step, the one the reference has just drawn. No step may come
    // in between, or the two renderers would show different frames.
    const DrawList& list = player->drawList();
    ASSERT_EQ(list.width, kWidth);
    ASSERT_FALSE(list.commands.empty());

    SdlRenderer& sdl = window->renderer();
    sdl.Render(list);
    std::vector<std::uint8_t> got, want;
    int w = 0, h = 0, rw = 0, rh = 0;
    ASSERT_TRUE(sdl.ReadPixels(got, w, h));
    ASSERT_TRUE(reference.ReadPixels(want, rw, rh));
    // Equal sizes let one index walk both buffers below.
    ASSERT_EQ(w, rw);
    ASSERT_EQ(h, rh);

    // Where they differ: red over the reference, dimmed.
    std::vector<std::uint8_t> diff(want.size());
    size_t differing = 0;
    // Four bytes make a pixel; the fourth is left out of the comparison.
    for (size_t i = 0; i < got.size(); i += 4) {
        bool differs = false;
        for (size_t c = 0; c < 3; ++c)
            differs = differs || std::abs(got[i + c] - want[i + c]) > kChannelTolerance;
        differing += differs;
        // A matching pixel keeps a quarter of the reference's brightness, so 200 becomes 50 and
        // the pure red stands out.
        for (size_t c = 0; c < 3; ++c) diff[i + c] = differs ? (c == 0 ? 255 : 0) : want[i + c] / 4;
        diff[i + 3] = 255;
    }
    const double fraction = static_cast<double>(differing) / static_cast<double>(got.size() / 4);
    // At 1280 by 720 there are 921600 pixels, so 18432 differing ones are already a failure.
    if (fraction >= kMaxDiffering) {
        const auto dir = test::FreshTempDir("meadow-software-driver");
        WritePng((dir / (GetParam() + "-sdl.png")).string(), got, w, h);
        WritePng((dir / (GetParam() + "-reference.png")).string(), want, w, h);
        WritePng((dir / (GetParam() + "-difference.png")).string(), diff, w, h);
        ADD_FAILURE() << GetParam() << ": " << fraction * 100
                      << "% of the pixels differ; the pictures and their difference in " << dir;
    }
}

// Played by touch, each frame drawn only where it changed: the picture at the end is the frame drawn whole.
TEST_P(SoftwareDriverSceneTest, DrawnWhereItChangedItShowsTheWholeFrame) {
    game::RegisterTypes();
    SdlRenderer& sdl = window->renderer();
    // Attached before the load, so the SDL renderer draws in every step and its picture builds up
    // over the whole play.
    player->SetRenderer(&sdl);
    auto load = SceneManager::LoadSceneAsync(GetParam());
    player->Step();
    ASSERT_TRUE(load->isDone && !load->failed) << GetParam();
    player->Step(60);
    // From where the scenes keep their tools and seeds, over the middle, and a tap.
    for (Vector2 from : {Vector2{1010, 180}, Vector2{1010, 80}, Vector2{1105, 110}, Vector2{490, 50}})
        player->Drag({from, {640, 360}, {500, 420}});
    player->Tap({700, 300});
    player->Step(90);
    std::vector<std::uint8_t> kept, whole;
    int w = 0, h = 0;
    // The kept picture must be read before the reset, as the redraw replaces it. The same draw
    // list is then rendered again with no step between, so a difference can only come from how it
    // was drawn.
    ASSERT_TRUE(sdl.ReadPixels(kept, w, h));
    sdl.ResetDevice();
    sdl.Render(player->drawList());
    ASSERT_TRUE(sdl.ReadPixels(whole, w, h));
    size_t differing = 0;
    for (size_t i = 0; i < kept.size(); i += 4)
        differing += kept[i] != whole[i] || kept[i + 1] != whole[i + 1] || kept[i + 2] != whole[i + 2];
    // There is no tolerance here: both pictures come from the same renderer, so one differing
    // pixel fails.
    if (differing > 0) {
        const auto dir = test::FreshTempDir("meadow-area-redraw");
        WritePng((dir / (GetParam() + "-kept.png")).string(), kept, w, h);
        WritePng((dir / (GetParam() + "-whole.png")).string(), whole, w, h);
        ADD_FAILURE() << GetParam() << ": " << differing << " pixels differ; the pictures in " << dir;
    }
}

// The scene's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, SoftwareDriverSceneTest, testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
