/*
 * Runs particle systems through whole player frames and checks how many particles are alive,
 * whether the system still emits or plays, and where a particle ends up. Tests add a system to a
 * new object, set its fields before the first step, then advance time and read the counts. The
 * last test fills the fields through the type registry from YAML instead.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/Yaml.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::Test {
  protected:
    Player player;  // 1/60 s frames

    ParticleSystem* System() { return GameObject::Create("Sparkles")->AddComponent<ParticleSystem>(); }
    void RunSeconds(float s) { player.RunSeconds(s); }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountOncePerCycle) {
    ParticleSystem* ps = System();
    ps->emissionRate = 0;
    ps->duration = 1;
    // Burst times count from the start of a cycle. The run ends near 1.27 s: 30 at 0, 5 at 0.5 and
    // 30 again at 1 make 65, while the second cycle's burst of 5, due at 1.5, is still to come.
    ps->bursts = {{0, 30}, {0.5f, 5}};
    player.Step();
    EXPECT_EQ(ps->particleCount(), 30);
    RunSeconds(0.75f);
    EXPECT_EQ(ps->particleCount(), 35);
    RunSeconds(0.5f);  // into the second cycle
    EXPECT_EQ(ps->particleCount(), 65);
}

// Expected is rate × seconds, capped at maxParticles: 30 × 0.5 gives 15, and 100 × 1 stops at 20.
// The runs must stay shorter than the default lifetime, or deaths would lower the count.
struct RateCase {
    float rate;
    float seconds;
    int maxParticles;
    int expected;
};

class ParticleRateTest : public ParticleSystemTest, public testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, EmitsAtTheRateOverTime) {
    ParticleSystem* ps = System();
    ps->emissionRate = GetParam().rate;
    ps->maxParticles = GetParam().maxParticles;
    RunSeconds(GetParam().seconds);
    EXPECT_EQ(ps->particleCount(), GetParam().expected);
    EXPECT_EQ(ps->particles().size(), static_cast<size_t>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         testing::Values(RateCase{10, 1, 1000, 10}, RateCase{30, 0.5f, 1000, 15},
                                         RateCase{0, 1, 1000, 0}, RateCase{100, 1, 20, 20}));

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAtItsDurationAndEndsWithItsLastParticle) {
    ParticleSystem* ps = System();
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    RunSeconds(0.5f);
    EXPECT_TRUE(ps->isEmitting());
    // Just past the 1 s duration: emission has ended and time() holds at 1, but particles born in
    // the last half second are still alive, so the system counts as playing.
    RunSeconds(0.52f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 1);
    // Now about 1.52 s. The last particle was born by 1 s and lives 0.5 s, so none is left and
    // playing ends.
    RunSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem* ps = System();
    ps->startLifetime = 2;
    RunSeconds(1);
    ASSERT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // At 1.5 s even the oldest particle is younger than its 2 s lifetime, so all ten remain; by
    // 3.1 s the youngest, born by 1 s, has gone too.
    RunSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 10);
    RunSeconds(1.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    RunSeconds(1);
    // Clearing takes effect at once: no step runs between this call and the checks.
    ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownFromTheEmitter) {
    for (float gravity : {0.f, 1.f}) {
        ParticleSystem* ps = System();
        ps->transform()->SetPosition({2, 3, 0});
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->gravityModifier = gravity;
        // Emit works with a rate of 0 and places the particle at the emitter's world position
        // before any frame has run.
        ps->Emit(1);
        ASSERT_EQ(ps->particleCount(), 1);
        EXPECT_FLOAT_EQ(ps->particles()[0].position.y, 3);
        // With no start speed only gravity moves the particle: after 0.5 s it has fallen about
        // 1.23, to y ≈ 1.77. Moving in 1/60 s steps can miss the exact curve by about 0.04, hence
        // the 0.05 tolerance.
        RunSeconds(0.5f);
        const auto& p = ps->particles()[0];
        EXPECT_FLOAT_EQ(p.position.x, 2);
        if (gravity == 0)
            EXPECT_FLOAT_EQ(p.position.y, 3);
        else
            EXPECT_NEAR(p.position.y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);  // half g t²
    }
}

TEST_F(ParticleSystemTest, SceneFilesSetItsFields) {
    ParticleSystem* ps = System();
    const TypeInfo* type = TypeRegistry::Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    Node node;
    std::string error;
    ASSERT_TRUE(ParseYamlText("sortingOrder: 7\nbursts: [{time: 0.5, count: 3}]\n", node, error)) << error;
    ReadContext ctx;
    for (auto& [key, value] : node.members) type->FindField(key)->Read(value, static_cast<Object*>(ps), ctx);
    // Read reports problems through the context, so they are checked once after all fields are
    // set.
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(ps->sortingOrder, 7);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(ps->bursts[0].time, 0.5f);
    EXPECT_EQ(ps->bursts[0].count, 3);
}

}  // namespace
}  // namespace engine
