/*
 * Checks the UI variant of the touch component, which reports screen positions for both down and
 * drag and leaves the object where it is.
 */
#include "game/input/UITouchInput.h"

#include <gtest/gtest.h>

#include "tests/game/input/TouchFixture.h"

namespace game::input_test {
namespace {

class UITouchInputTest : public TouchFixture {};

TEST_F(UITouchInputTest, PassesScreenPositionsOnDownAndDragButNotUp) {
    GameObject* go = Touchable(Hit::Image, {500, 500});
    auto* input = go->AddComponent<UITouchInput>();
    Recorder replaced, r;
    input->SetCallback(replaced.Down(), replaced.Drag(), replaced.Up());
    // Takes the place of the callbacks set just before; the first recorder must stay empty.
    input->SetCallback(r.Down(), r.Drag(), r.Up());
    Vector3 start = go->transform()->position();

    Gesture({500, 500}, {{510, 500}, {530, 500}});

    ASSERT_EQ(r.downs.size(), 1u);
    EXPECT_TRUE(Near(r.downs[0], {500, 500, 0}));
    ASSERT_EQ(r.drags.size(), 2u);
    EXPECT_TRUE(Near(r.drags[0], {510, 500, 0}));
    // The pointer's full position, not the 20 pixels moved since the last drag.
    EXPECT_TRUE(Near(r.drags[1], {530, 500, 0}));
    EXPECT_TRUE(r.ups.empty());
    EXPECT_TRUE(replaced.downs.empty());
    EXPECT_TRUE(replaced.drags.empty());
    EXPECT_EQ(go->transform()->position(), start);
}

}  // namespace
}  // namespace game::input_test
