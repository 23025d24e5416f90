// The lobby picture: the arrows glide the scroll by a step and hide at the ends, positions near an end snap
// to it, a glide can be restarted mid-way, the picture's own glide keeps within its bounds, and the
// texture of a sliding picture moves on.
#include "game/ui/UILobby.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/TimeManager.h"
#include "game/ui/LobbyScrollView.h"
#include "game/ui/UILobbyBackground.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITextureScroll.h"

namespace game {
namespace {
using engine::GameObject;
using engine::RectTransform;

// A full-screen 1920-unit viewport over a picture three screens wide.
class UILobbyTest : public testing::Test {
  protected:
    // The content is 5760 units wide in a 1920-unit view, which leaves 3840 units of travel for
    // positions 0 to 1. The first frame lets the new parts start up. The picture is then put in
    // the middle, where both arrows have room, and a second frame lets the lobby take that in.
    UILobbyTest() {
        GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        ui = canvas->AddComponent<UIManager>();
        GameObject* view = GameObject::Create("Scroll", canvas, true);
        Rect(view)->sizeDelta = {1920, 1080};
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<LobbyScrollView>();
        scroll->vertical = false;
        // Without inertia the scroll does not drift on after a move, so the positions the tests
        // read come from the glide or the snap alone.
        scroll->inertia = false;
        GameObject* content = GameObject::Create("Content", view, true);
        Rect(content)->sizeDelta = {5760, 1080};
        scroll->content = Rect(content);
        lobby = canvas->AddComponent<UILobby>();
        lobby->scroll = scroll;
        lobby->buttonLeft = GameObject::Create("Left", canvas, true);
        lobby->buttonRight = GameObject::Create("Right", canvas, true);
        player.Step();
        scroll->SetHorizontalNormalizedPosition(0.5f);
        player.Step();
    }
    // The cast is unchecked. It holds only for objects created with the third argument true, as
    // all those passed to it here are.
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    float Position() const { return scroll->horizontalNormalizedPosition(); }
    bool Left() const { return lobby->buttonLeft->activeSelf(); }
    bool Right() const { return lobby->buttonRight->activeSelf(); }

    engine::Player player;
    GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
    LobbyScrollView* scroll = nullptr;
    UILobby* lobby = nullptr;
};

TEST_F(UILobbyTest, AnArrowGlidesOneStepAndEndsOnItsTargetAfterASecond) {
    struct Case {
        // dir is -1 for the left arrow and 1 for the right one; left and right say which arrows
        // are still shown once the glide is over.
        const char* name;
        float from;
        int dir;
        float to;
        bool left, right;
    };
    // A step is 0.3 of the travel, held within 0 and 1. From 0.5 the left arrow leads to 0.2, but
    // from 0.2 it would lead to -0.1 and ends at 0, where the left arrow hides.
    const Case cases[] = {
        {"left from 0.5", 0.5f, -1, 0.2f, true, true},
        {"left from 0.2", 0.2f, -1, 0, false, true},
        {"right from 0.5", 0.5f, 1, 0.8f, true, true},
        {"right from 0.8", 0.8f, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->SetHorizontalNormalizedPosition(c.from);
        player.Step();
        c.dir < 0 ? lobby->OnLeft() : lobby->OnRight();
        // Three frames are enough to leave the start and far too few to arrive, so a jump straight
        // to the target would still need the later checks to pass as a glide.
        player.Step(3);
        const float part = Position();
        EXPECT_NE(part, c.from) << "it glides";
        // Multiplying by the direction makes a move the right way positive for both arrows.
        EXPECT_GT((part - c.from) * static_cast<float>(c.dir), 0.f);
        player.RunSeconds(1.1f);
        EXPECT_NEAR(Position(), c.to, 1e-4f);
        // The handle of the running glide is empty again, which tells a finished glide from one
        // that merely stands near its target.
        EXPECT_FALSE(lobby->scrollCo) << "the glide is over";
        EXPECT_EQ(Left(), c.left);
        EXPECT_EQ(Right(), c.right);
    }
}

TEST_F(UILobbyTest, PositionsNearAnEndSnapToItInTheNextFrameAndHideItsArrow) {
    struct Case {
        float from, to;
        bool left, right;
    };
    // 0.995 goes to 1 and 0.005 goes to 0, while 0.02 is far enough from the end to stay put with
    // both arrows shown.
    for (Case c :
         {Case{0.995f, 1, true, false}, Case{0.005f, 0, false, true}, Case{0.02f, 0.02f, true, true}}) {
        SCOPED_TRACE(c.from);
        scroll->SetHorizontalNormalizedPosition(c.from);
        player.Step();
        EXPECT_NEAR(Position(), c.to, 1e-5f);
        EXPECT_EQ(Left(), c.left);
        EXPECT_EQ(Right(), c.right);
    }
}

TEST_F(UILobbyTest, AnArrowAtItsEndOnlyHidesItself) {
    scroll->SetHorizontalNormalizedPosition(0.003f);
    player.Step();  // snapped to 0
    // The snap has already hidden this arrow. It is shown again by hand so that the press has
    // something to hide.
    lobby->buttonLeft->SetActive(true);
    lobby->OnLeft();
    EXPECT_FALSE(Left());
    EXPECT_FALSE(lobby->scrollCo);
    EXPECT_NEAR(Position(), 0, 1e-5f);
}

TEST_F(UILobbyTest, AnArrowDuringAGlideRestartsItFromWhereThePictureIs) {
    scroll->SetHorizontalNormalizedPosition(0.2f);
    lobby->OnRight();
    player.RunSeconds(0.1f);
    const float midway = Position();
    // These two bounds make sure the second press really falls inside the first glide, between its
    // start at 0.2 and its target at 0.5.
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 0.5f);
    lobby->OnRight();
    // The second glide aims 0.3 beyond the point where it began. If the first were still in
    // charge, the picture would stop at 0.5.
    player.RunSeconds(0.6f);
    EXPECT_GT(Position(), 0.5f) << "past the first target";
    player.RunSeconds(0.6f);
    EXPECT_NEAR(Position(), midway + UILobby::kStep, 1e-4f);
}

TEST_F(UILobbyTest, ThePicturesOwnGlideMoves400UnitsWithinItsBounds) {
    GameObject* go = GameObject::Create("Picture", canvas, true);
    Rect(go)->sizeDelta = {3000, 1080};
    auto* picture = go->AddComponent<UILobbyBackground>();
    player.Step();
    // Half the view is 960 and half the picture 1500, so its centre may move 540 units either way
    // before an edge would come into view.
    EXPECT_FLOAT_EQ(picture->minX, 960 - 1500);
    EXPECT_FLOAT_EQ(picture->maxX, 1500 - 960);
    struct Case {
        float from;
        bool left;
        float towards;
    };
    // The left arrow moves the picture to the right, so x grows. From 400 a full move would reach
    // 800 and is held at 540; from -300 the right arrow would reach -700 and is held at -540.
    for (Case c : {Case{0, true, 400}, Case{0, false, -400}, Case{400, true, 540}, Case{-300, false, -540}}) {
        SCOPED_TRACE(c.from);
        Rect(go)->anchoredPosition = {c.from, 0};
        c.left ? picture->OnLeft() : picture->OnRight();
        player.RunSeconds(1.2f);
        // The glide may stop a little short, so the tolerance is one hundredth of the distance: 4
        // units for a move of 400, 1.4 for the move from 400 to 540.
        EXPECT_NEAR(Rect(go)->anchoredPosition.x, c.towards, std::abs(c.towards - c.from) * 0.01f)
            << "near its target, not snapped";
        EXPECT_FALSE(picture->scrollCo);
    }
}

TEST_F(UILobbyTest, ASlidingPictureMovesItsTextureBySpeedEachFrame) {
    auto* image = GameObject::Create("Clouds", canvas, true)->AddComponent<engine::Image>();
    // The image gets a material of its own, since the scroll writes its offset there and the test
    // reads it back.
    image->material = std::make_shared<engine::Material>();
    image->material->offsetTexture = UITextureScroll::kTexture;
    auto* clouds = image->gameObject()->AddComponent<UITextureScroll>();
    clouds->speed = {0.5f, 0};
    player.RunSeconds(1);
    // A speed of 0.5 over one second gives an offset of 0.5. The tolerance leaves room for a frame
    // more or less, and y stays at exactly 0 because its speed is 0.
    EXPECT_NEAR(image->material->GetTextureOffset("_BumpTex").x, 0.5f, 0.02f);
    EXPECT_EQ(image->material->GetTextureOffset("_BumpTex").y, 0);
}

}  // namespace
}  // namespace game
