/*
 * Checks the order in which renderers and UI graphics are drawn. The tests build small object
 * trees and compare the names that DrawOrder returns; it takes no arguments and finds the live
 * objects by itself. Sorting order decides first and the hierarchy settles ties, with UI graphics
 * taking the order of the canvas above them.
 */
#include "engine/render/DrawOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
using Names = std::vector<std::string>;

Names DrawnNames() {
    Names out;
    for (const DrawItem& item : DrawOrder::Collect()) out.push_back(item.component->name());
    return out;
}

class DrawOrderTest : public testing::Test {
  protected:
    // The tests compare complete lists of names, so an object left over from another test would
    // break them.
    Player player;
};

TEST_F(DrawOrderTest, SortingOrderThenHierarchy) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>()->sortingOrder = -1;
    GameObject* tree = GameObject::Create("Tree");
    tree->AddComponent<SpriteRenderer>();
    GameObject::Create("Leaf", tree)->AddComponent<SpriteRenderer>();
    GameObject* ui = GameObject::Create("Canvas", nullptr, true);
    ui->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* panel = GameObject::Create("Panel", ui, true);
    panel->AddComponent<Image>();
    GameObject::Create("Label", panel, true)->AddComponent<Text>();
    GameObject::Create("Icon", ui, true)->AddComponent<Image>();
    GameObject* bird = GameObject::Create("Bird");
    bird->AddComponent<SpriteRenderer>()->sortingOrder = 1;  // ties with the canvas: hierarchy decides
    EXPECT_EQ(DrawnNames(), (Names{"Ground", "Tree", "Leaf", "Panel", "Label", "Icon", "Bird"}));

    // Bird stays at 1, so raising the canvas to 2 moves Panel, Label and Icon after it as a group.
    // The canvas has no entry of its own in the list.
    ui->GetComponent<Canvas>()->sortingOrder = 2;
    EXPECT_EQ(DrawnNames(), (Names{"Ground", "Tree", "Leaf", "Bird", "Panel", "Label", "Icon"}));
}

TEST_F(DrawOrderTest, UIGraphicsNeedAnEnabledCanvasAndActiveObjects) {
    GameObject* ui = GameObject::Create("Canvas", nullptr, true);
    Canvas* canvas = ui->AddComponent<Canvas>();
    GameObject::Create("Shown", ui, true)->AddComponent<Image>();
    // This one drops out through its inactive object, the next through its disabled component, and
    // Loose for want of a canvas.
    GameObject::Create("Hidden", ui, true)->AddComponent<Image>()->gameObject()->SetActive(false);
    GameObject::Create("Off", ui, true)->AddComponent<Image>()->SetEnabled(false);
    GameObject::Create("Loose", nullptr, true)->AddComponent<Image>();  // no canvas above
    GameObject::Create("World")->AddComponent<SpriteRenderer>();
    auto graphics = DrawOrder::UIGraphics();
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(graphics[0]->name(), "Shown");
    // Shown is still active and enabled itself, but goes with its canvas. World needs no canvas
    // and stays.
    canvas->SetEnabled(false);
    EXPECT_TRUE(DrawOrder::UIGraphics().empty());
    EXPECT_EQ(DrawnNames(), (Names{"World"}));
}

}  // namespace
}  // namespace engine
