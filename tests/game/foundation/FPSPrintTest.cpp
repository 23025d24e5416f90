// The frame read-out: unscaled frame time smoothed by a tenth each frame, and one dark-blue label of
// 2% of the screen's height in the top-left corner.
#include "game/foundation/FPSPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Player.h"
#include "engine/render/DrawList.h"
#include "engine/render/GUI.h"
#include "engine/system/Screen.h"

namespace {
using engine::DrawList;
using engine::GUI;

// What one GUI label drew: its text picture and the corners and colour of its quad.
struct Drawn {
    std::vector<const engine::Texture2D*> textures;
    std::vector<engine::Vertex> vertices;
};

Drawn Of(const DrawList& list) {
    Drawn d{{}, list.vertices};
    for (auto& c : list.commands) d.textures.push_back(c.texture);
    return d;
}

void ExpectSame(const Drawn& got, const Drawn& want) {
    ASSERT_FALSE(want.vertices.empty()) << "the label needs the game's font";
    EXPECT_EQ(got.textures, want.textures) << "same text at the same size";
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (size_t i = 0; i < got.vertices.size(); ++i) {
        EXPECT_EQ(got.vertices[i].position, want.vertices[i].position) << "vertex " << i;
        EXPECT_EQ(got.vertices[i].color, want.vertices[i].color) << "vertex " << i;
    }
}

// The label drawn straight through GUI with the given look, for comparison.
Drawn Expected(engine::Rect rect, const std::string& text, int size) {
    DrawList list;
    GUI::SetTarget(&list);
    GUI::Label(rect, text, size, engine::Color{0, 0, 0.5f, 1}, engine::TextAnchor::UpperLeft);
    GUI::SetTarget(nullptr);
    return Of(list);
}

class FPSPrintTest : public testing::Test {
  protected:
    engine::Player player;
    game::FPSPrint* fps = engine::GameObject::Create("FPS")->AddComponent<game::FPSPrint>();

    // One frame of `dt` with GUI drawing into a list of our own.
    Drawn FrameLabels(float dt) {
        DrawList list;
        GUI::SetTarget(&list);
        player.StepWith(dt);
        GUI::SetTarget(nullptr);
        return Of(list);
    }
};

TEST_F(FPSPrintTest, SmoothsTheUnscaledFrameTimeByATenth) {
    EXPECT_EQ(fps->deltaTime, 0);
    engine::Time::timeScale = 0;  // the read-out ignores the game's time scale
    player.StepWith(0.1f);
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.01f);
    player.StepWith(0.1f);
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.019f);
    player.StepWith(0.02f);
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.0191f);
}

struct TextCase {
    float deltaTime;
    const char* text;
};

class FPSPrintTextTest : public FPSPrintTest, public testing::WithParamInterface<TextCase> {};

TEST_P(FPSPrintTextTest, ShowsMillisecondsWithOneDecimalAndTheRateWithNone) {
    // A frame as long as the smoothed time keeps it unchanged.
    fps->deltaTime = GetParam().deltaTime;
    Drawn got = FrameLabels(GetParam().deltaTime);
    ASSERT_FLOAT_EQ(fps->deltaTime, GetParam().deltaTime);
    ExpectSame(got, Expected({0, 1080 - 21, 1920, 21}, GetParam().text, 21));
}

INSTANTIATE_TEST_SUITE_P(Frames, FPSPrintTextTest,
                         testing::Values(TextCase{1.f / 60, "16.7 ms (60 fps)"},
                                         TextCase{0.05f, "50.0 ms (20 fps)"},
                                         TextCase{0.2f, "200.0 ms (5 fps)"},
                                         TextCase{0.03f, "30.0 ms (33 fps)"}));

struct ScreenCase {
    int width, height;
    int size;
};

class FPSPrintScreenTest : public FPSPrintTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(FPSPrintScreenTest, TheLabelIsTwoPercentOfTheHeightInTheTopLeftCorner) {
    auto [w, h, size] = GetParam();
    engine::Screen::SetResolution(w, h);
    fps->deltaTime = 1.f / 60;
    Drawn got = FrameLabels(1.f / 60);
    auto top = static_cast<float>(h - size);
    ExpectSame(got,
               Expected({0, top, static_cast<float>(w), static_cast<float>(size)}, "16.7 ms (60 fps)", size));
}

INSTANTIATE_TEST_SUITE_P(Screens, FPSPrintScreenTest,
                         testing::Values(ScreenCase{1920, 1080, 21}, ScreenCase{1280, 720, 14},
                                         ScreenCase{2560, 1440, 28}, ScreenCase{800, 1249, 24}));

}  // namespace
