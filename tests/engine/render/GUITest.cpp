// OnGUI labels: drawn over the scene in the frame when the player has a renderer, dropped without one.
#include "engine/render/GUI.h"

#include <gtest/gtest.h>

#include "SceneDrawerTestScene.h"
#include "engine/core/Behaviour.h"

namespace engine::draw_test {
namespace {

class Overlay : public Behaviour {
  public:
    int calls = 0;
    bool hadTarget = false;

  protected:
    void OnGUI() override {
        ++calls;
        hadTarget = GUI::target() != nullptr;
        GUI::Label({40, 200, 200, 50}, "Score", 24, {1, 1, 0, 1}, TextAnchor::MiddleLeft);
    }
};

class GUITest : public DrawScene {};

TEST_F(GUITest, LabelsDrawInTheirScreenRectangleOverTheScene) {
    Load("scroll");  // a white square covers [190, 290) × [85, 185)
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    player.Step();
    Shot("gui");
    EXPECT_TRUE(overlay->hadTarget);
    EXPECT_GT(Lit(40, 200, 240, 250), 20);
    EXPECT_EQ(Lit(0, 0, 480, 270) - Lit(40, 200, 240, 250), 100 * 100 + 25 * 25);
    EXPECT_EQ(Lit(150, 200, 240, 250), 0);  // middle left: a short word stays at the left
    for (int y = 200; y < 250; ++y)
        for (int x = 40; x < 240; ++x) {
            Color32 c = At(x, y);  // yellow ink
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.b, 0);
        }
    EXPECT_EQ(GUI::target(), nullptr);  // only while OnGUI runs
}

TEST(GUIWithoutRenderer, OnGUIRunsButNothingIsBuilt) {
    Player player;
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    GameObject::Create("Canvas", nullptr, true);
    player.Step();
    EXPECT_EQ(overlay->calls, 1);
    EXPECT_FALSE(overlay->hadTarget);
    EXPECT_TRUE(player.drawList().commands.empty());
    EXPECT_TRUE(player.drawList().vertices.empty());
}

}  // namespace
}  // namespace engine::draw_test
