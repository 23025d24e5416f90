#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"

using namespace engine;

namespace {
const std::string kStage = "Canvas/Step Base/Garden Stage/";
const std::string kSunflower = kStage + "Bee/Bee Garden/Big Flower/Sunflower";
const std::string kBirds = kStage + "Birds/Fence Birds/";

// The garden played by touch alone; the test only reads where things are and what shows.
struct GardenSceneTest : test::PlayedScene {
    GardenSceneTest() : PlayedScene("garden") {
        for (int n : {1, 2, 3}) seeds[n] = Find(kStage + "Seeds/Seed Pile/Seed " + std::to_string(n));
    }
    engine::Ref<GameObject> seeds[4];

    GameObject* Find(const std::string& path) {
        GameObject* go = scene ? scene->Find(path) : nullptr;
        EXPECT_TRUE(go) << path;
        return go;
    }
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 ScreenOf(const std::string& path) { return ScreenOf(Find(path)->transform()->position()); }
    // World position of a circle collider's centre (its offset is in the object's UI units).
    static Vector3 ColliderCentre(GameObject* go) {
        auto* circle = go->GetComponent<CircleCollider2D>();
        Vector2 offset = circle ? circle->offset : Vector2{};
        return go->transform()->TransformPoint(Vector3{offset.x, offset.y, 0});
    }

    // A finger goes down at `from`, slides to `to`, stays `hold` frames, and lifts.
    void Slide(Vector2 from, Vector2 to, int frames = 30, int hold = 2) {
        player.Press(from);
        player.Step();
        for (int i = 1; i <= frames; ++i) {
            player.MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            player.Step();
        }
        player.Step(hold);
        player.Release();
        player.Step();
    }

    // Step 1: each seed is dragged from the lawn into a free dimple, any seed into any dimple: it snaps in
    // and goes into the soil, and the dimple shows it sown.
    void PlantSeeds(std::initializer_list<std::pair<int, int>> sowing = {{3, 1}, {1, 3}, {2, 2}}) {
        for (auto [seed, hole] : sowing) {
            DropSeed(seed, hole);
            EXPECT_FALSE(Seed(seed)->activeSelf()) << "seed " << seed << " has gone into the soil";
            EXPECT_TRUE(Find(HolePath(hole) + "/Planted")->activeInHierarchy())
                << "dimple " << hole << " is sown";
        }
    }
    GameObject* Seed(int n) { return seeds[n].get(); }
    static std::string HolePath(int n) { return "Canvas/Bed/Hole " + std::to_string(n); }
    void DropSeed(int seed, int hole) {
        Slide(ScreenOf(Seed(seed)->transform()->position()), ScreenOf(HolePath(hole)), 20);
    }

    // Holds the watering can with its spray over plant `n` for `seconds`, then lifts it off to the side
    // before letting go (a can let go over a plant goes on watering it).
    void Water(int n, float seconds) {
        GameObject* can = Find(kStage + "Water/Tools/Watering Can");
        Vector3 spray = ColliderCentre(can) - can->transform()->position();
        Vector3 plant = Find(kStage + "Water/Plants/Plant " + std::to_string(n))->transform()->position();
        Vector2 from = ScreenOf(can->transform()->position());
        Vector2 over = ScreenOf(plant - spray);
        Vector2 away = over + Vector2{0, 330};
        player.Press(from);
        player.Step();
        for (int i = 1; i <= 30; ++i) {
            player.MoveTo(Vector2::Lerp(from, over, i / 30.f));
            player.Step();
        }
        player.RunSeconds(seconds);
        for (int i = 1; i <= 10; ++i) {
            player.MoveTo(Vector2::Lerp(over, away, i / 10.f));
            player.Step();
        }
        player.Release();
        player.Step();
    }

    // Lets the previous step's finish wait and the next step's start wait pass.
    void WaitForStep(float seconds) { player.RunSeconds(seconds); }

    // Step 2: the can waters each plant until it flowers.
    void WaterThePlants() {
        for (int n : {1, 2, 3}) Water(n, 2.f);
        for (int n : {1, 2, 3}) {
            const std::string plant = kStage + "Water/Plants/Plant " + std::to_string(n);
            EXPECT_TRUE(Find(plant + "/Flower")->activeInHierarchy()) << "plant " << n << " flowers";
            EXPECT_FALSE(Find(plant + "/Sprout")->activeInHierarchy());
        }
        EXPECT_EQ(log.Count("Finish Step"), 2);
    }
    // Step 3: the bee is flown to the big flower.
    void FlyTheBee() {
        GameObject* sunflower = Find(kSunflower);
        EXPECT_FALSE(sunflower->activeSelf());
        Slide(ScreenOf(kStage + "Bee/Bee Garden/Bee"), ScreenOf(kStage + "Bee/Bee Garden/Big Flower"), 40);
        EXPECT_TRUE(sunflower->activeInHierarchy()) << "the bee opens the sunflower";
        EXPECT_FALSE(Find(kStage + "Bee/Bee Garden/Big Flower/Tall Sprout")->activeSelf());
        EXPECT_EQ(log.Count("Finish Step"), 3);
    }
    // Step 4: the worm feeds each bird as it comes to the fence.
    void FeedTheBirds() {
        GameObject* worm = Find(kBirds + "Worm");
        for (int n : {1, 2, 3}) {
            const std::string bird = kBirds + "Bird " + std::to_string(n);
            Vector2 at = ScreenOf(bird);
            EXPECT_TRUE(at.x > 0 && at.y < 1080) << "bird " << n << " is on the fence before it is fed";
            EXPECT_FALSE(Find(bird + "/Fed")->activeSelf());
            Slide(ScreenOf(worm->transform()->position()), at, 30);
            EXPECT_TRUE(Find(bird + "/Fed")->activeSelf()) << "bird " << n << " is fed";
            if (n < 3) {
                Vector2 next = ScreenOf(kBirds + "Bird " + std::to_string(n + 1));
                EXPECT_LT(next.x, 0) << "the next bird is still away";
                player.RunSeconds(1.6f);  // it flies in
            }
        }
        EXPECT_FALSE(worm->activeSelf()) << "the worm is all eaten";
        player.Step(5);
        EXPECT_EQ(log.Count("Finish Step"), 4) << "the last step is done";
    }
    // Once the seeds are in: each later step in its turn, after the wait between steps.
    void FinishAfterTheSeeds() {
        WaitForStep(2.7f);  // finish wait, then the can comes
        ASSERT_NO_FATAL_FAILURE(WaterThePlants());
        WaitForStep(2.7f);
        ASSERT_NO_FATAL_FAILURE(FlyTheBee());
        WaitForStep(2.7f);
        ASSERT_NO_FATAL_FAILURE(FeedTheBirds());
    }
};

TEST_F(GardenSceneTest, PlayedByTouchTheGardenGrowsAndTheFinishedPictureStays) {
    WaitForStep(1.2f);  // the ready time of the stage
    ASSERT_NO_FATAL_FAILURE(PlantSeeds());
    EXPECT_EQ(log.Count("Finish Step"), 1) << "three seeds planted";
    EXPECT_TRUE(Find(kStage + "Seeds/Clear Sparkles")->activeSelf()) << "the step sparkles";
    ASSERT_NO_FATAL_FAILURE(FinishAfterTheSeeds());

    player.RunSeconds(4);
    // The finished garden stays: flowers, the sunflower with its bee, the three fed birds.
    for (int n : {1, 2, 3}) {
        EXPECT_TRUE(
            Find(kStage + "Water/Plants/Plant " + std::to_string(n) + "/Flower")->activeInHierarchy());
        EXPECT_TRUE(Find(kBirds + "Bird " + std::to_string(n) + "/Fed")->activeInHierarchy());
        EXPECT_TRUE(Find(HolePath(n) + "/Planted")->activeInHierarchy()) << "the seeds are in the soil";
        EXPECT_FALSE(Find(kStage + "Seeds/Seed Pile/Seed " + std::to_string(n))->activeInHierarchy());
    }
    EXPECT_TRUE(Find(kSunflower)->activeInHierarchy());
    EXPECT_TRUE(Find(kStage + "Bee/Bee Garden/Bee")->activeInHierarchy());
    EXPECT_EQ(log.Count("Finish Step"), 4) << "nothing runs again";
    EXPECT_EQ(log.Count("No Sound Source"), 0) << "every sound had a source to play on";
}

// A seed let go short of a dimple, over a sown one, or far past the window's edge jumps back to the lawn
// with a shake and a sound; then any seed goes into any free dimple.
TEST_F(GardenSceneTest, AWrongMoveShakesTheSeedBackAndAnySeedGoesIntoAnyFreeDimple) {
    WaitForStep(1.2f);
    const Vector3 lawn = Seed(1)->transform()->position();
    auto* sound = game::SoundManager::instance();
    ASSERT_TRUE(sound);
    const size_t idle = sound->audioSourcePool.size();
    Slide(ScreenOf(lawn), ScreenOf(lawn) + Vector2{-150, 20}, 10);  // on the grass, away from the bed
    EXPECT_LT(sound->audioSourcePool.size(), idle) << "a sound answers the wrong move";
    EXPECT_TRUE(Seed(1)->activeSelf());
    EXPECT_NEAR(Seed(1)->transform()->position().x, lawn.x, 1e-3f) << "back on the lawn";
    player.Step(5);
    EXPECT_GT(std::abs(Seed(1)->transform()->localEulerAngles().z), 0.5f) << "shaking its head";
    player.RunSeconds(1);
    EXPECT_EQ(Seed(1)->transform()->localEulerAngles().z, 0) << "and still again";

    DragOffScreen(kStage + "Seeds/Seed Pile/Seed 1", {4000, -4000});
    EXPECT_TRUE(OnScreen(kStage + "Seeds/Seed Pile/Seed 1")) << "the seed can be picked up again";

    DropSeed(2, 2);
    EXPECT_FALSE(Seed(2)->activeSelf());
    DropSeed(3, 2);  // the middle dimple is sown already
    EXPECT_TRUE(Seed(3)->activeSelf()) << "a sown dimple takes no other seed";
    EXPECT_EQ(log.Count("Finish Step"), 0);
    ASSERT_NO_FATAL_FAILURE(PlantSeeds({{3, 3}, {1, 1}}));
    EXPECT_EQ(log.Count("Finish Step"), 1) << "three seeds planted";
    ASSERT_NO_FATAL_FAILURE(FinishAfterTheSeeds());
}

// The bee flown to the flower at once, while its step still waits to start: the step finishes when it
// starts, and the birds come.
TEST_F(GardenSceneTest, ABeeFlownDuringItsStepsStartWaitStillLeadsOnToTheBirds) {
    WaitForStep(1.2f);
    ASSERT_NO_FATAL_FAILURE(PlantSeeds());
    WaitForStep(2.7f);
    ASSERT_NO_FATAL_FAILURE(WaterThePlants());
    // The moment the bee's step is ready: it waits 0.5 s before it starts.
    auto* stage = Find(kStage.substr(0, kStage.size() - 1))->GetComponent<game::GameStage>();
    for (int i = 0; i < 600 && stage->currentStep < 2; ++i) player.Step();
    auto* beeStep = Find(kStage + "Bee")->GetComponent<game::GameStep>();
    ASSERT_FALSE(beeStep->start);
    Slide(ScreenOf(kStage + "Bee/Bee Garden/Bee"), ScreenOf(kStage + "Bee/Bee Garden/Big Flower"), 8, 0);
    EXPECT_TRUE(Find(kSunflower)->activeInHierarchy()) << "the bee opens the sunflower";
    ASSERT_FALSE(beeStep->start) << "the bee got there before its step started";
    WaitForStep(0.5f + 2.7f);
    ASSERT_NO_FATAL_FAILURE(FeedTheBirds());
}

TEST_F(GardenSceneTest, TheSproutGrowsAsTheWaterRisesAndTurnsIntoAFlower) {
    WaitForStep(1.2f);
    ASSERT_NO_FATAL_FAILURE(PlantSeeds());
    WaitForStep(2.7f);
    const std::string plant = kStage + "Water/Plants/Plant 2";
    auto* sprout = Find(plant + "/Sprout")->GetComponent<Image>();
    ASSERT_TRUE(sprout);
    EXPECT_FLOAT_EQ(sprout->fillAmount(), 0) << "nothing grows before the water";

    Water(2, 0.5f);
    float half = sprout->fillAmount();
    float halfHeight = sprout->transform()->localScale().y;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.8f) << "one short watering grows the sprout only part way";
    EXPECT_TRUE(sprout->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Find(plant + "/Flower")->activeSelf());

    player.RunSeconds(1);
    EXPECT_FLOAT_EQ(sprout->fillAmount(), half) << "no water, no growth";
    Water(2, 2.f);
    EXPECT_GT(sprout->transform()->localScale().y, halfHeight) << "it grew taller";
    EXPECT_FLOAT_EQ(sprout->fillAmount(), 1) << "fully grown";
    EXPECT_TRUE(Find(plant + "/Flower")->activeInHierarchy()) << "and it flowers";
    EXPECT_FALSE(Find(plant + "/Flower")->activeInHierarchy() && sprout->gameObject()->activeInHierarchy());
    EXPECT_EQ(log.Count("Finish Step"), 1) << "two plants are still dry";
}
}  // namespace
