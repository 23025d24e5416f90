/*
 * Checks that the fields of UI components can be set by name, from a scene file and from animation
 * channels. One test parses a scene, adds it to the scene manager and looks its components up by
 * path. The other fetches setters by channel name and calls them on objects with and without an
 * Image.
 */
#include "engine/ui/UITypes.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class UITypesTest : public testing::Test {
  protected:
    Player player;
};

TEST_F(UITypesTest, SceneFilesSetFieldsByName) {
    // "/Main Camera" is looked up from the scene root, "./Items" from the object that holds the
    // ScrollRect. The fillAmount of 1.5 lies above its limit of 1.
    const char* text = R"(objects:
  - name: Main Camera
    transform: {pos: [0, 0, -10]}
    components:
      - Camera: {orthographicSize: 6, depth: 2}
  - name: Canvas
    rect: {size: [1920, 1080]}
    components:
      - Canvas: {sortingOrder: 3, worldCamera: /Main Camera}
    children:
      - name: Timer
        rect: {size: [100, 100]}
        components:
          - Image: {sprite: resources/Test/star.svg, type: Filled, fillMethod: Horizontal, fillAmount: 1.5,
                    color: [1, 0, 0, 1], raycastTarget: false}
          - Button: {interactable: false}
      - name: List
        rect: {size: [400, 400]}
        components:
          - ScrollRect: {content: ./Items, movementType: Clamped, horizontal: false}
        children:
          - name: Items
            rect: {size: [400, 900]}
          - name: Label
            rect: {size: [200, 50]}
            components:
              - Text: {text: Hello, fontSize: 40, alignment: MiddleCenter}
)";
    std::vector<LoadError> errors;
    auto scene = SceneFile::Parse(text, "ui.yaml", errors);
    // The message tests for an empty list first, since front() on an empty vector is undefined.
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front().ToString());
    // The scene is moved into the manager, so from here on it is reached through the returned
    // pointer.
    Scene* loaded = SceneManager::AddLoadedScene(std::move(scene));

    auto* camera = loaded->Find("Main Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    EXPECT_EQ(loaded->Find("Canvas")->GetComponent<Canvas>()->worldCamera.get(), camera);
    auto* image = loaded->Find("Canvas/Timer")->GetComponent<Image>();
    // ASSERT ends the test here rather than let the lines below dereference a null image or
    // sprite.
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->rect.size(), (Vector2{64, 48}));
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);  // clamped
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(loaded->Find("Canvas/Timer")->GetComponent<Button>()->interactable);
    auto* scroll = loaded->Find("Canvas/List")->GetComponent<ScrollRect>();
    // The cast turns the content's RectTransform pointer into its base type, so that both sides
    // compare as Transform pointers.
    EXPECT_EQ(static_cast<Transform*>(scroll->content.get()), loaded->Find("Canvas/List/Items")->transform());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    auto* label = loaded->Find("Canvas/List/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_EQ(TypeRegistry::Find("Graphic")->create, nullptr);  // abstract
    EXPECT_TRUE(TypeRegistry::Find("Image")->IsA(*TypeRegistry::Find("Graphic")));
    // The cache is static and could otherwise carry the loaded sprite into later tests.
    Sprite::ClearCache();
}

TEST_F(UITypesTest, AnimationSetsColourAndFill) {
    GameObject* go = GameObject::Create("Fill", nullptr, true);
    Image* image = go->AddComponent<Image>();
    // Each setter writes one channel, so it takes all four calls to make the colour compared
    // below.
    for (const char* channel : {"color.r", "color.g", "color.b", "color.a"}) {
        const AnimationBindings::Setter* set = AnimationBindings::Find(channel);
        ASSERT_TRUE(set) << channel;
        EXPECT_TRUE((*set)(go, 0.25f));
    }
    EXPECT_EQ(image->color, (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    const AnimationBindings::Setter* fill = AnimationBindings::Find("fillAmount");
    ASSERT_TRUE(fill);
    EXPECT_TRUE((*fill)(go, 0.4f));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    // -2 is clamped to 0, yet the setter returns true: a value out of range does not count as a
    // failure.
    EXPECT_TRUE((*fill)(go, -2));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    // Bare has no Image, so there is nothing to set and both setters return false.
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_FALSE((*fill)(bare, 1));
    EXPECT_FALSE((*AnimationBindings::Find("color.a"))(bare, 1));
}

}  // namespace
}  // namespace engine
