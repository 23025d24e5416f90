#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class CountingRenderer : public Renderer {
  public:
    int renders = 0;
    DrawList last;  // the list last drawn
    void Render(const DrawList& list) override {
        ++renders;
        last = list;
    }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

// A camera and a canvas with one image on it.
Image* ImageOnCanvas() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    return GameObject::Create("Image", canvas, true)->AddComponent<Image>();
}

TEST(PlayerDrawTest, OnlyAFrameThatChangesThePictureIsDrawn) {
    Player player;
    auto* image = ImageOnCanvas();
    CountingRenderer renderer;
    player.SetRenderer(&renderer);

    player.Step(60);
    EXPECT_EQ(renderer.renders, 1);  // a still second: its first frame only
    EXPECT_FALSE(player.drewLastFrame());
    image->color = {1, 0, 0, 1};
    player.Step();
    EXPECT_EQ(renderer.renders, 2);
    EXPECT_TRUE(player.drewLastFrame());
    player.Step();
    EXPECT_EQ(renderer.renders, 2);
    EXPECT_FALSE(player.drewLastFrame());

    player.Redraw();
    player.Step();
    EXPECT_EQ(renderer.renders, 3);

    CountingRenderer other;  // holds no picture yet
    player.SetRenderer(&other);
    player.Step(2);
    EXPECT_EQ(other.renders, 1);

    Application::Quit();  // the frame the game quits on is drawn: a screenshot may read it
    player.Step();
    EXPECT_EQ(other.renders, 2);
}

// The window prepares the first frame while its renderer starts: the scene is loaded and its pictures are
// made; the frame after it draws them without making anything.
TEST(PlayerDrawTest, APreparedFrameMakesThePicturesTheNextFrameDraws) {
    const std::filesystem::path dir = test::FreshTempDir("meadow-prepare");
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art/dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
    Paths::SetContent(dir);
    {
        Player player;
        auto* image = ImageOnCanvas();
        image->sprite = Sprite::Load("art/dot.svg", nullptr);
        ASSERT_NE(image->sprite, nullptr);

        player.Prepare();
        EXPECT_FALSE(player.drewLastFrame());
        EXPECT_EQ(SpriteRaster::cachedCount(), 1);
        CountingRenderer renderer;
        player.SetRenderer(&renderer);
        player.Step();
        EXPECT_EQ(renderer.renders, 1);
        EXPECT_EQ(SpriteRaster::cachedCount(), 1);
        ASSERT_FALSE(renderer.last.commands.empty());
        EXPECT_NE(renderer.last.commands.back().texture, nullptr);
    }
    Paths::SetContent({});
    std::filesystem::remove_all(dir);
}

// A pulse that grows by less than a pixel a frame is drawn when it has grown a pixel; where it stops it is
// drawn as a fresh frame draws it. A fade within one step of the screen's colours draws nothing.
TEST(PlayerDrawTest, ASlowMovementIsDrawnAPixelAtATime) {
    Player player;
    auto* image = ImageOnCanvas();
    RectTransform* rect = image->rectTransform();
    CountingRenderer renderer;
    player.SetRenderer(&renderer);
    player.Step();
    auto left = [&] { return renderer.last.vertices.at(0).position.x; };
    const float x0 = left();
    rect->sizeDelta.x += 20;  // the screen's pixels for the rect's units: one frame apart
    player.Step();
    const float pixelsPerUnit = (x0 - left()) / 10;
    ASSERT_GT(pixelsPerUnit, 0);

    const int before = renderer.renders;
    const float shown = left();
    for (int frame = 1; frame <= 12; ++frame) {  // 0.3 of a pixel on each side a frame
        rect->sizeDelta.x += 0.6f / pixelsPerUnit;
        player.Step();
        EXPECT_EQ(renderer.renders - before, frame / 4) << "frame " << frame;
        EXPECT_NEAR(left(), shown - 1.2f * static_cast<float>(frame / 4), 1e-3f) << "frame " << frame;
    }
    rect->sizeDelta.x += 0.6f / pixelsPerUnit;  // it stops 0.3 of a pixel past what is shown
    player.Step();
    EXPECT_EQ(renderer.renders - before, 3);
    player.Step();
    EXPECT_EQ(renderer.renders - before, 4);
    const DrawList stopped = renderer.last;
    player.Redraw();
    player.Step();
    EXPECT_EQ(renderer.last.vertices.size(), stopped.vertices.size());
    for (size_t i = 0; i < stopped.vertices.size(); ++i)
        EXPECT_EQ(renderer.last.vertices[i].position, stopped.vertices[i].position) << "vertex " << i;

    image->color.a = 0.999f;  // 255 of 255 still
    player.Step();
    EXPECT_EQ(renderer.renders - before, 5);
    image->color.a = 0.99f;
    player.Step();
    EXPECT_EQ(renderer.renders - before, 6);
}

// With the change log on, each frame drawn names the boxes it draws again; a still frame logs nothing.
TEST(PlayerDrawTest, TheChangeLogNamesWhatEachFrameDraws) {
    Player player;
    auto* image = ImageOnCanvas();
    class PartRenderer : public CountingRenderer {
        bool RenderArea(const DrawList&, const Rect&) override { return true; }
    } renderer;
    player.SetRenderer(&renderer);
    player.SetChangeLog(true);
    LogCapture log;
    player.Step(2);
    image->color = {1, 0, 0, 1};
    player.Step(2);
    std::vector<std::string> lines;
    for (const std::string& line : log.Texts())
        if (line.find(" draws") != std::string::npos) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("draws the whole screen"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("% of the screen"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" at "), std::string::npos) << lines[1];  // a box: its size at its corner
}

}  // namespace
}  // namespace engine
