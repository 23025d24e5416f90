/*
 * Plays finger drags through a real Player and checks which trigger hooks fire on the objects
 * involved. Each test starts with the drag_trigger scene loaded and stepped once. Player::Drag
 * then feeds pointer positions, Dragger moves its object to the matching world point, and the
 * physics contacts that follow reach ContactLog, which appends them to one static list. The tests
 * read that list through Folded, one tag at a time.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/system/Paths.h"
#include "engine/ui/EventHandlers.h"

using namespace engine;

namespace {
// Follows the finger in world space, as the game's draggable objects do.
class Dragger : public Behaviour, public IPointerDownHandler, public IDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override {}
    // The object's centre jumps to the finger, since no grab offset is kept. Its z is forced to 0,
    // whatever depth the camera conversion gives.
    void OnDrag(PointerEventData& e) override {
        Vector3 p = Camera::main()->ScreenToWorldPoint({e.position.x, e.position.y, 0});
        transform()->SetPosition({p.x, p.y, 0});
    }
};

// Writes "<tag> enter <other>" and so on for each trigger hook.
class ContactLog : public Behaviour {
  public:
    // Shared by the logs of all objects, so it outlives the scene; the fixture clears it before
    // each test.
    static inline std::vector<std::string> lines;
    std::string tag;
    static void Reflect(Fields<ContactLog>& f) { f("tag", &ContactLog::tag); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
    void Note(const char* what, Collider2D* other) {
        lines.push_back(tag + " " + what + " " + other->name());
    }
};

struct PlayerGestureTest : testing::Test {
    Player player;
    // GoogleTest builds a new fixture for each test, but the type registry is shared by the
    // process, so the static flag registers the types once. The content path must be set before
    // the scene is asked for, and the step lets the asynchronous load finish so that the tests can
    // find their objects.
    PlayerGestureTest() {
        static bool registered = false;
        if (!registered) {
            TypeRegistry::Register<Dragger, Behaviour>("Dragger");
            TypeRegistry::Register<ContactLog, Behaviour>("ContactLog");
            registered = true;
        }
        Paths::SetContent(MEADOW_FIXTURES_DIR "/content");
        ContactLog::lines.clear();
        SceneManager::LoadSceneAsync("drag_trigger");
        player.Step();
    }
    ~PlayerGestureTest() override { Paths::SetContent(""); }
};

// Lines of `tag` with consecutive repeats of a stay folded into one "stay xN".
std::vector<std::string> Folded(const std::string& tag) {
    // The number of stays depends on how many steps the overlap lasts, so only their presence is
    // kept: enter, stay, stay, exit gives enter, "stays", exit.
    std::vector<std::string> out;
    int stays = 0;
    for (auto& l : ContactLog::lines) {
        // The space after the tag keeps "box" from also matching the lines of "box-off".
        if (l.rfind(tag + " ", 0) != 0) continue;
        if (l.find(" stay ") != std::string::npos) {
            ++stays;
            continue;
        }
        if (stays) out.push_back("stays");
        stays = 0;
        out.push_back(l);
    }
    // A contact that is still going on has no later line to close its run of stays.
    if (stays) out.push_back("stays");
    return out;
}

TEST_F(PlayerGestureTest, DragThroughATargetEntersStaysAndExitsOnBothObjects) {
    GameObject* ball = SceneManager::GetActiveScene()->Find("Ball");
    ASSERT_TRUE(ball);
    // 100 pixels are one world unit; the screen centre is the world origin.
    player.Drag({{560, 540}, {960, 540}, {1360, 540}}, 40);
    // The drag ends at x = 1360, 400 pixels right of the centre at 960, which is 4 world units.
    EXPECT_NEAR(ball->transform()->position().x, 4, 0.01);
    EXPECT_EQ(Folded("ball"), (std::vector<std::string>{"ball enter Box", "stays", "ball exit Box"}));
    EXPECT_EQ(Folded("box"), (std::vector<std::string>{"box enter Ball", "stays", "box exit Ball"}));
    EXPECT_EQ(Folded("box-off"),
              (std::vector<std::string>{"box-off enter Ball", "stays", "box-off exit Ball"}))
        << "disabled components get trigger contacts too";
}

TEST_F(PlayerGestureTest, ReleasedOnTheTargetTheContactStays) {
    player.Drag({{560, 540}, {960, 540}}, 30);
    // Ten more steps after the release give a wrong exit the chance to show up.
    player.Step(10);
    EXPECT_EQ(Folded("ball"), (std::vector<std::string>{"ball enter Box", "stays"}));
}
}  // namespace
