#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "game/events/RemoveImage2.h"
#include "game/events/ScratchCard.h"
#include "game/events/TouchToFill.h"
#include "game/sound/SoundManager.h"
#include "game/stage/TapReaction.h"

using namespace engine;

namespace {
constexpr const char* kStage = "Canvas/Step Base/Stage/Cards/";
const char* const kCards[] = {"Cat", "Duck", "Frog"};

// The scratch cards played by touch alone: the test finds where things are on screen and only reads them.
struct ScratchSceneTest : test::PlayedScene {
    SoftwareRenderer renderer;

    ScratchSceneTest() : PlayedScene("scratch", kStage) { player.RunSeconds(1); }

    static std::string Card(const std::string& animal) { return animal + " Card"; }
    game::ScratchCard* Scratch(const std::string& animal) const {
        return Find<game::ScratchCard>(Card(animal) + "/Scratch");
    }
    // The finger down, through `path`, `frames` frames a segment, and up; `each` after every frame.
    template <class F>
    void Rub(const std::vector<Vector2>& path, int frames, F each) {
        player.Press(path.front());
        player.Step();
        for (size_t i = 1; i < path.size(); ++i)
            for (int k = 1; k <= frames; ++k) {
                player.MoveTo(Vector2::Lerp(path[i - 1], path[i], static_cast<float>(k) / frames));
                player.Step();
                each();
            }
        player.Release();
        player.Step();
    }
    void Rub(const std::vector<Vector2>& path, int frames = 4) {
        Rub(path, frames, [] {});
    }
    // Rows to and fro over the upper `share` of a card's silver (screen pixels: one a UI unit at the test's
    // 1920 × 1080).
    std::vector<Vector2> Rows(const std::string& animal, float share) const {
        const Vector2 c = ScreenOf(Card(animal));
        std::vector<Vector2> out;
        const int rows = static_cast<int>(share * 10);
        for (int r = 0; r < rows; ++r) {
            const float y = c.y + 180 - static_cast<float>(r) * 38;
            out.push_back({c.x + (r % 2 ? 130.f : -130.f), y});
            out.push_back({c.x + (r % 2 ? -130.f : 130.f), y});
        }
        return out;
    }
    // Draws one frame; Pixel reads it.
    void Draw() {
        player.SetRenderer(&renderer);
        player.Step();
        player.SetRenderer(nullptr);
    }
    Color32 Pixel(Vector2 at) const {
        return renderer.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    Color32 Seen(Vector2 at) {
        Draw();
        return Pixel(at);
    }
    static int SoundsPlaying() {
        if (!game::SoundManager::IsInstance()) return 0;
        auto* sound = game::SoundManager::instance();
        return sound->sourceCountMax - static_cast<int>(sound->audioSourcePool.size());
    }
    static bool Silver(Color32 c) { return c.r > 180 && c.r < 240 && std::abs(c.r - c.b) < 20; }
};

TEST_F(ScratchSceneTest, RubEachCardToFindItsAnimalThenTheStageCelebrates) {
    for (const char* animal : kCards) {
        SCOPED_TRACE(animal);
        auto* card = Scratch(animal);
        ASSERT_TRUE(card);
        EXPECT_FALSE(Showing(Card(animal) + "/" + animal)) << "hidden under the silver";
        // On the silver's glints, away from its question mark and sparkles.
        const Vector2 top = ScreenOf(Card(animal)) + Vector2{-150, 200};
        const Vector2 bottom = ScreenOf(Card(animal)) + Vector2{150, -180};
        EXPECT_TRUE(Silver(Seen(top)));

        // A third rubbed: the animal peeps through where the finger went, the rest is still silver.
        Rub(Rows(animal, 0.3f));
        EXPECT_GT(card->Rubbed(), 0.1f);
        EXPECT_FALSE(card->cleared);
        EXPECT_FALSE(Silver(Seen(top))) << "the animal's picture shows through";
        EXPECT_TRUE(Silver(Seen(bottom)));

        // More than half: the card is found, the animal jumps out and calls.
        bool jumped = false;
        int calls = 0;
        Rub(Rows(animal, 0.9f), 4, [&] {
            if (card->cleared && calls == 0) {
                calls = SoundsPlaying();
                jumped = Find<Animation>(Card(animal) + "/" + animal)->isPlaying();
            }
        });
        EXPECT_TRUE(card->cleared);
        EXPECT_TRUE(Find<game::TouchToFill>(Card(animal) + "/Scratch")->cleared);
        EXPECT_TRUE(Showing(Card(animal) + "/" + animal)) << "the animal comes out whole";
        EXPECT_TRUE(jumped);
        EXPECT_GE(calls, 2) << "its call and a sparkle";
        EXPECT_FALSE(Silver(Seen(bottom)));
        EXPECT_EQ(Find<Image>(Card(animal) + "/Gold")->fillAmount(), 1) << "a gold border";
        EXPECT_EQ(log.Count("Finish Step"), animal == kCards[2] ? 1 : 0);
        player.RunSeconds(0.5f);
    }
    // The end: a celebration, then the three animals stay on their cards.
    player.RunSeconds(2.5f);
    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    EXPECT_TRUE(celebration->activeInHierarchy());
    player.RunSeconds(4);
    EXPECT_FALSE(celebration->activeInHierarchy());
    for (const char* animal : kCards) EXPECT_TRUE(Showing(Card(animal) + "/" + animal)) << animal;
    EXPECT_TRUE(Showing("Twinkles"));
    EXPECT_EQ(log.Count("No Sound Source"), 0);
}

// A four-year-old rubs everywhere: strokes on the table between the cards rub nothing; a stroke that runs
// off a card and back joins where it left and came back, as one band.
TEST_F(ScratchSceneTest, RubbingBesideTheCardsRubsNothing) {
    const Vector2 cat = ScreenOf(Card("Cat")), duck = ScreenOf(Card("Duck"));
    const Vector2 between = Vector2::Lerp(cat, duck, 0.5f);
    Rub({between + Vector2{0, 200}, between + Vector2{0, -200}, between + Vector2{0, 200}});
    Rub({cat + Vector2{0, 340}, duck + Vector2{0, 340}});  // along the table, above the cards
    for (const char* animal : kCards) EXPECT_EQ(Scratch(animal)->Rubbed(), 0) << animal;
    EXPECT_EQ(log.Count("Finish Step"), 0);
}

// Fast rubbing, a sweep across the card in one frame, still rubs a band from side to side.
TEST_F(ScratchSceneTest, AFastSweepRubsAWholeBand) {
    const Vector2 c = ScreenOf(Card("Duck"));
    Rub({c + Vector2{-130, 0}, c + Vector2{130, 0}}, 1);
    for (int dx = -120; dx <= 120; dx += 20)
        EXPECT_FALSE(Silver(Seen(c + Vector2{static_cast<float>(dx), 0}))) << dx;
}

// A found animal answers every tap with its call and its jump.
TEST_F(ScratchSceneTest, AFoundAnimalAnswersTaps) {
    Rub(Rows("Frog", 0.9f));
    ASSERT_TRUE(Scratch("Frog")->cleared);
    player.RunSeconds(1.5f);
    auto* tap = Find<game::TapReaction>(Card("Frog") + "/Frog");
    ASSERT_TRUE(tap);
    const int before = tap->tapCount;
    player.Tap(ScreenOf(Card("Frog")));
    EXPECT_EQ(tap->tapCount, before + 1);
    EXPECT_TRUE(Find<Animation>(Card("Frog") + "/Frog")->isPlaying());
    EXPECT_GE(SoundsPlaying(), 1);
    // A silver card gives a little under the finger, without a sound.
    auto* silver = Find<game::TapReaction>(Card("Cat"));
    player.Tap(ScreenOf(Card("Cat")));
    EXPECT_EQ(silver->tapCount, 1);
}
}  // namespace
