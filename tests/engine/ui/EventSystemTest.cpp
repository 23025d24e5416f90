/*
 * Checks which object gets each pointer event and in what order. Probes attached by Watch append
 * "name:event" to the shared log while the player feeds presses, moves and releases frame by
 * frame. Where a test compares the log it compares it whole, so an event that should not arrive
 * fails it too.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/system/Input.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {
using Log = std::vector<std::string>;

class EventSystemTest : public UiFixture {
  protected:
    /// A world object with a 2×2 box collider centred under `screen`.
    GameObject* MakeColliderObject(const std::string& name, Vector2 screen) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(Camera::ScreenToWorld(camera, Vector3(screen)));
        // The box is 2 world units wide, 200 pixels with this camera, so around 500 it spans 400
        // to 600, while an image of 100 spans 450 to 550.
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        return go;
    }
};

TEST_F(EventSystemTest, UiAboveColliderTakesThePress) {
    Watch(MakeImage("Image", {500, 500}, {100, 100})->gameObject());
    Watch(MakeColliderObject("Rock", {500, 500}));
    player.Tap({500, 500});
    EXPECT_EQ(log, (Log{"Image:down", "Image:up", "Image:click"}));

    log.clear();
    player.Tap({560, 560});  // outside the image, still on the 200-pixel collider
    EXPECT_EQ(log, (Log{"Rock:down", "Rock:up", "Rock:click"}));
}

TEST_F(EventSystemTest, PressBubblesToTheNearestAncestorWithAHandler) {
    Image* panel = MakeImage("Panel", {500, 500}, {300, 300});
    Watch<PressProbe>(panel->gameObject());
    // Neither Icon nor Middle handles a press, so the search climbs from Icon through Middle to
    // Panel. Middle is a bare rect without an image.
    GameObject* middle = Rect("Middle", {500, 500}, {200, 200}, panel->gameObject());
    MakeImage("Icon", {500, 500}, {50, 50}, middle);
    player.Tap({500, 500});
    EXPECT_EQ(log, (Log{"Panel:down", "Panel:up"}));
}

TEST_F(EventSystemTest, GraphicWithoutHandlersBlocksWhatLiesBelow) {
    Watch(MakeImage("Below", {500, 500}, {100, 100})->gameObject());
    // Made later, so it lies on top. Nothing handles its press, and the press is not passed on to
    // Below.
    MakeImage("Cover", {500, 500}, {100, 100});
    player.Tap({500, 500});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectWhenReleasedElsewhere) {
    Watch<PressProbe>(MakeImage("A", {500, 500}, {100, 100})->gameObject());
    Watch<PressProbe>(MakeImage("B", {800, 500}, {100, 100})->gameObject());
    player.Press({500, 500});
    // This step lets A take the press before the pointer moves. The release then happens over B,
    // which logs nothing.
    player.Step();
    player.MoveTo({800, 500});
    player.Step();
    player.Release();
    player.Step();
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThreshold) {
    PointerProbe* probe = Watch(MakeImage("Card", {500, 500}, {100, 100})->gameObject());
    player.Press({500, 500});
    player.Step();
    player.MoveTo({508, 500});  // under 10 pixels
    player.Step();
    EXPECT_EQ(log, (Log{"Card:down"}));
    player.MoveTo({515, 500});
    player.Step();
    EXPECT_EQ(log, (Log{"Card:down", "Card:beginDrag", "Card:drag"}));
    EXPECT_TRUE(probe->last.dragging);
    // The delta counts from the previous frame, 515 - 508 = 7, whereas pressPosition stays where
    // the press began.
    EXPECT_EQ(probe->last.delta, (Vector2{7, 0}));
    EXPECT_EQ(probe->last.pressPosition, (Vector2{500, 500}));
    player.MoveTo({540, 500});
    player.Step();
    player.Release();
    player.Step();
    // Released over the card it was pressed on: the drag ends after the click.
    EXPECT_EQ(log, (Log{"Card:down", "Card:beginDrag", "Card:drag", "Card:drag", "Card:up", "Card:click",
                        "Card:endDrag"}));
}

TEST_F(EventSystemTest, DragByAnAncestorTakesThePressAway) {
    PointerProbe* list = Watch(MakeImage("List", {500, 500}, {400, 400})->gameObject());
    Image* item = MakeImage("Item", {500, 500}, {100, 100}, list->gameObject());
    Watch<PressProbe>(item->gameObject());
    // Item has no drag handler, so the drag goes to List, and Item gets its up when the drag
    // begins instead of at the release.
    player.Drag({{500, 500}, {500, 530}}, 2);
    EXPECT_EQ(log, (Log{"Item:down", "List:beginDrag", "Item:up", "List:drag", "List:drag", "List:endDrag"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenReleasedOverIt) {
    Button* button = MakeImage("Play", {500, 500}, {100, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    player.Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    player.Press({500, 500});
    player.Step();
    EXPECT_TRUE(button->isPressed());
    // 700 is outside the button's 450 to 550, so releasing here ends the press without a click.
    player.MoveTo({700, 500});
    player.Step();
    player.Release();
    player.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    button->interactable = false;
    player.Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DisabledHandlerGetsNothing) {
    Image* image = MakeImage("Image", {500, 500}, {100, 100});
    PointerProbe* probe = Watch(image->gameObject());
    // Turns off the probe alone and leaves the image in place. The second tap, with the probe on
    // again, shows that the silence came from this flag.
    probe->SetEnabled(false);
    player.Tap({500, 500});
    EXPECT_TRUE(log.empty());
    probe->SetEnabled(true);
    player.Tap({500, 500});
    EXPECT_EQ(log, (Log{"Image:down", "Image:up", "Image:click"}));
}

TEST_F(EventSystemTest, DisabledEventSystemComponentPausesDispatch) {
    Watch(MakeImage("Image", {500, 500}, {100, 100})->gameObject());
    // The other tests here create no such component and events still flow. Adding one supplies the
    // threshold, and disabling it stops the dispatch.
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    es->pixelDragThreshold = 50;
    player.Drag({{500, 500}, {530, 500}}, 1);
    EXPECT_EQ(log, (Log{"Image:down", "Image:up", "Image:click"}));  // 30 pixels: no drag at 50

    log.clear();
    es->SetEnabled(false);
    player.Tap({500, 500});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, IsPointerOverUI) {
    Image* image = MakeImage("Image", {500, 500}, {100, 100});
    MakeImage("Ghost", {800, 500}, {100, 100})->raycastTarget = false;
    struct Case {
        Vector2 at;
        bool over;
    };
    for (Case c : {Case{{500, 500}, true}, Case{{800, 500}, false}, Case{{100, 100}, false}}) {
        player.Press(c.at);
        // The press has to be processed before the question is asked; the release and step below
        // make the next case a new press.
        player.Step();
        EXPECT_EQ(EventSystem::IsPointerOverUI(), c.over) << c.at.x;
        EXPECT_EQ(EventSystem::IsPointerOverUI(0), c.over) << c.at.x;
        player.Release();
        player.Step();
    }
    EXPECT_FALSE(EventSystem::IsPointerOverUI(3));  // no such finger
    // An inactive image no longer counts as UI, so a new press at the same point finds nothing.
    image->gameObject()->SetActive(false);
    player.Press({500, 500});
    player.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, MouseDrivesThePointerWithoutTouches) {
    Watch(MakeImage("Image", {500, 500}, {100, 100})->gameObject());
    // The second argument is the button state, 1 for held and 0 for released. The step after each
    // change turns the two states into a press and a release.
    Input::SetMouseState({500, 500}, 1);
    player.Step();
    Input::SetMouseState({500, 500}, 0);
    player.Step();
    EXPECT_EQ(log, (Log{"Image:down", "Image:up", "Image:click"}));
}

}  // namespace
}  // namespace engine::ui_test
