#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/system/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class CountingRenderer : public Renderer {
  public:
    int renders = 0;
    void Render(const DrawList&) override { ++renders; }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

TEST(PlayerDrawTest, OnlyAFrameThatChangesThePictureIsDrawn) {
    Player player;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    auto* image = GameObject::Create("Image", canvas, true)->AddComponent<Image>();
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

}  // namespace
}  // namespace engine
