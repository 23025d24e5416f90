#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "game/events/TouchToPoint.h"
#include "game/input/PressLift.h"
#include "game/input/TouchMoveController.h"
#include "game/sound/SoundManager.h"
#include "game/stage/TapReaction.h"

using namespace engine;

namespace {
constexpr const char* kStage = "Canvas/Step Base/Stage/Puzzle/";
constexpr const char* kPieces[] = {"Top Left", "Top Right", "Bottom Left", "Bottom Right"};

// The puzzle played by touch alone: the test finds where the pieces and places are on screen and only reads
// what shows.
struct PuzzleSceneTest : test::PlayedScene {
    PuzzleSceneTest() : PlayedScene("puzzle", kStage) {}

    // Effect sounds playing now: the pooled sources in use.
    static int SoundsPlaying() {
        if (!game::SoundManager::IsInstance()) return 0;
        auto* sound = game::SoundManager::instance();
        return sound->sourceCountMax - static_cast<int>(sound->audioSourcePool.size());
    }
    static std::string Piece(const std::string& name) { return "Pieces/" + name; }
    static std::string Place(const std::string& name) { return "Board/" + name; }

    // A finger picks up the piece, carries it `part` of the way to `to` and lets go there; `held` runs
    // while it is still down over the end point.
    template <class F>
    void Carry(const std::string& piece, Vector2 to, float part, F held) {
        const Vector2 from = ScreenOf(Piece(piece));
        player.Press(from);
        player.Step();
        for (int i = 1; i <= 30; ++i) {
            player.MoveTo(Vector2::Lerp(from, Vector2::Lerp(from, to, part), i / 30.f));
            player.Step();
        }
        player.Step(2);
        held();
        player.Release();
        player.Step();
    }
    void Carry(const std::string& piece, const std::string& place, float part = 1) {
        Carry(piece, ScreenOf(Place(place)), part, [] {});
    }
    // The piece lies where it waited, and its place is still empty.
    void ExpectWaiting(const std::string& piece, Vector2 at) {
        EXPECT_TRUE(Showing(Piece(piece))) << piece;
        EXPECT_NEAR(ScreenOf(Piece(piece)).x, at.x, 0.5f) << piece << " jumps back";
        EXPECT_NEAR(ScreenOf(Piece(piece)).y, at.y, 0.5f) << piece << " jumps back";
        EXPECT_FALSE(Showing(Place(piece) + "/Piece")) << piece;
    }
};

TEST_F(PuzzleSceneTest, EveryPieceIntoItsPlaceAndThePictureComesAlive) {
    player.RunSeconds(1);
    for (const char* piece : kPieces) {
        ASSERT_TRUE(Showing(Piece(piece))) << piece;
        EXPECT_TRUE(OnScreen(Piece(piece)));
        EXPECT_FALSE(Showing(Place(piece) + "/Piece"));
    }
    EXPECT_FALSE(Showing("Alive")) << "the living picture waits for the last piece";

    // The pieces go in one by one; each press is picked by the selection tracker and lifts the piece.
    auto* tracker = Find<game::TouchMoveController>("Pieces");
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->itemList.size(), 4u) << "it knows the four pieces";
    int placed = 0;
    for (const char* piece : kPieces) {
        SCOPED_TRACE(piece);
        Carry(piece, ScreenOf(Place(piece)), 1, [&] {
            EXPECT_EQ(tracker->currentSelectObject.get(), Object(Piece(piece) + "/Grip")) << "picked";
            auto* lift = Find<game::PressLift>(Piece(piece));
            ASSERT_TRUE(lift);
            EXPECT_TRUE(lift->held);
            EXPECT_GT(lift->lift(), 0.5f) << "the piece lifts under the finger";
        });
        EXPECT_EQ(tracker->currentSelectObject.get(), nullptr) << "a carry is no tap: the selection goes";
        EXPECT_FALSE(Showing(Piece(piece))) << "the loose piece is put in";
        EXPECT_TRUE(Showing(Place(piece) + "/Piece")) << "its place shows it";
        EXPECT_GE(SoundsPlaying(), 1) << "it clicks in";
        EXPECT_EQ(log.Count("Finish Step"), ++placed == 4 ? 1 : 0);
    }

    // The finished picture comes alive: the board gives way to it, the sun turns and the duck swims.
    player.RunSeconds(2.5f);
    ASSERT_TRUE(Showing("Alive"));
    EXPECT_FALSE(Showing("Board"));
    const float sun = Object("Alive/Sun")->transform()->localEulerAngles().z;
    const float duck = Object("Alive/Duck")->transform()->localPosition().x;
    player.RunSeconds(0.5f);
    EXPECT_NE(Object("Alive/Sun")->transform()->localEulerAngles().z, sun);
    EXPECT_NE(Object("Alive/Duck")->transform()->localPosition().x, duck);
    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    player.RunSeconds(1.5f);
    EXPECT_TRUE(celebration->activeInHierarchy()) << "the celebration after the puzzle";
    player.RunSeconds(4);
    EXPECT_FALSE(celebration->activeInHierarchy());
    EXPECT_TRUE(Showing("Alive")) << "the living picture stays";
    EXPECT_TRUE(scene->Find("Canvas/Step Base/Stage/Frame")->activeInHierarchy()) << "in its board";
    for (const char* character : {"Alive/Duck", "Alive/Sun"}) {
        player.Tap(ScreenOf(character));
        EXPECT_EQ(Find<game::TapReaction>(character)->tapCount, 1) << character << " answers a tap";
    }
    EXPECT_EQ(log.Count("Finish Step"), 1);
    EXPECT_EQ(log.Count("No Sound Source"), 0);
}

// A child drops a piece on the wrong place, lets go halfway, or throws it past the window's edge: the piece
// is back where it waited each time, nothing is counted, and it still goes in afterwards.
TEST_F(PuzzleSceneTest, AWrongPlaceOrALetGoHalfwaySendsThePieceBack) {
    player.RunSeconds(1);
    const Vector2 waiting = ScreenOf(Piece("Top Left"));
    Carry("Top Left", "Bottom Right");
    ExpectWaiting("Top Left", waiting);
    EXPECT_FALSE(Showing(Place("Bottom Right") + "/Piece")) << "the wrong place stays empty";
    Carry("Top Left", "Top Left", 0.5f);
    ExpectWaiting("Top Left", waiting);
    DragOffScreen(Piece("Top Left"), {-4000, 3000});
    ExpectWaiting("Top Left", waiting);
    EXPECT_EQ(log.Count("Finish Step"), 0);
    EXPECT_FALSE(Find<game::TouchToPoint>(Piece("Top Left"))->isCollision);

    for (const char* piece : kPieces) Carry(piece, piece);
    EXPECT_EQ(log.Count("Finish Step"), 1);
}

}  // namespace
