/*
 * Counts the physics steps a frame takes by the hooks of an overlapping pair: A gets one hook per
 * step, enter first and stay after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using PhysicsStepTest = PhysicsFixture;

TEST_F(PhysicsStepTest, AFrameRunsAStepPerWholeFixedDeltaTimeWithTheStepAsDeltaTime) {
    struct Case {
        float frameTime, timeScale;
        // Time left over carries on: the first frame of 1/60 gives 0.0167, too little for a step
        // of 0.02; the second makes 0.0333, which gives one step and leaves 0.0133.
        std::vector<int> steps;  // per frame
    };
    const Case cases[] = {
        {1.f / 60.f, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
        {0.1f, 1, {5, 5}},
        {1.f, 1, {8, 8}},  // a slow frame catches up at most 8 steps and drops the rest
        {0.02f, 0.5f, {0, 1, 0, 1}},
        {0.02f, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameTime << " scale " << c.timeScale);
        // Frees the old player first; the assignment alone would build the new one while the old
        // one lives.
        player.reset();
        player = std::make_unique<Player>(Player::Options{c.frameTime});
        Time::timeScale = c.timeScale;
        std::vector<float> deltas;
        Circle("A", {0, 0}, 1, true)->GetComponent<TriggerProbe>()->deltas = &deltas;
        Circle("B", {0.5f, 0}, 1, true);
        for (size_t frame = 0; frame < c.steps.size(); ++frame) {
            player->Step();
            const Log got = Take();
            EXPECT_EQ(std::ranges::count_if(got, [](auto& s) { return s.starts_with("A:"); }), c.steps[frame])
                << "frame " << frame;
            EXPECT_FLOAT_EQ(Time::deltaTime, c.frameTime * c.timeScale) << "restored after the hooks";
        }
        // Empty at time scale 0, when no hook runs.
        for (float d : deltas) EXPECT_FLOAT_EQ(d, 0.02f);
    }
}

}  // namespace
}  // namespace engine::physics_test
