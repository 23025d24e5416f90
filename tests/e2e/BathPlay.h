#pragma once
// The bath's steps as fixture helpers: played on their own (BathSceneTest) or reached from the intro through
// the lobby (GameFlowTest).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/PlayedScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "game/events/TouchToBrush.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"

namespace test {

/// The bath's stage, under which the helpers' paths are.
inline constexpr const char* kBathStage = "Canvas/Step Base/Stage/";

// The bath's three steps played by touch alone: the test finds where things are on screen and only reads
// them. Paths are under the bath's stage (kBathStage).
class BathPlay : public PlayedScene {
  protected:
    /// Loads `name` first: the bath itself, or the start of the game that leads to it.
    explicit BathPlay(const char* name, std::string prefix) : PlayedScene(name, std::move(prefix)) {}

    engine::SoftwareRenderer renderer;

    // Holds the pointer down and moves it through `path`, `frames` frames a segment; calls `each` after
    // every frame.
    template <class F>
    void Stroke(const std::vector<engine::Vector2>& path, int frames, F each) {
        player.Press(path.front());
        player.Step();
        for (size_t i = 1; i < path.size(); ++i)
            for (int k = 1; k <= frames; ++k) {
                player.MoveTo(engine::Vector2::Lerp(path[i - 1], path[i], static_cast<float>(k) / frames));
                player.Step();
                each();
            }
    }
    void Stroke(const std::vector<engine::Vector2>& path, int frames) {
        Stroke(path, frames, [] {});
    }
    // From the sponge to the mud, then six rows across it, for the finger that holds the sponge.
    std::vector<engine::Vector2> ScrubPath() {
        const engine::Vector2 sponge = ScreenOf("Wash/Tools/Sponge");
        const engine::Vector2 grip =
            sponge - ScreenOf("Wash/Tools/Sponge/Tip");  // the finger's offset from the tip
        const engine::Vector2 centre = ScreenOf("Wash/Mud");
        std::vector<engine::Vector2> path{sponge};
        for (int row = 0; row < 6; ++row) {
            const float y = centre.y + 250 - row * 100.f;
            const float from = row % 2 ? 250.f : -250.f;
            path.push_back(engine::Vector2{centre.x + from, y} + grip);
            path.push_back(engine::Vector2{centre.x - from, y} + grip);
        }
        return path;
    }
    // Draws one frame and answers the colour on screen at `at`.
    engine::Color32 Seen(engine::Vector2 at) {
        player.SetRenderer(&renderer);
        player.Step();
        player.SetRenderer(nullptr);
        return renderer.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Step 1: the sponge, from wherever it is, scrubs the mud in rows; the scrub sounds while it moves.
    void Wash() {
        auto* mud = Find<game::TouchToBrush>("Wash/Mud");
        auto* scrub = Find<game::SoundEvent>("Wash/Mud");
        ASSERT_TRUE(mud && mud->m_Texture && scrub);
        bool scrubbed = false;
        // At the first frame of the clear effect: its particles, and the sounds other than the guarded scrub.
        int sparkles = 0, cheers = 0;
        Stroke(ScrubPath(), 14, [&] {
            scrubbed = scrubbed || scrub->isPlay;
            if (sparkles == 0 && (sparkles = Sparkling("Wash", "Clear Effect")) > 0)
                cheers = SoundsPlaying() - (scrub->isPlay ? 1 : 0);
        });
        player.Release();
        player.Step(40);
        EXPECT_TRUE(scrubbed) << "the scrub plays while the sponge rubs";
        EXPECT_GT(sparkles, 0) << "the step's sparkles";
        EXPECT_GE(cheers, 2) << "the step's splash and ding";
        EXPECT_TRUE(mud->cleared);
        EXPECT_TRUE(mud->pointList.Empty()) << "the rest of the mud is wiped off by itself";
        int mudLeft = 0;
        for (const engine::Color32& c : mud->m_Texture->GetPixels32()) mudLeft += c.a > 0;
        EXPECT_EQ(mudLeft, 0);
        EXPECT_EQ(log.Count("Finish Step"), 1);
        EXPECT_TRUE(Showing("Wash/Wet/Drops")) << "the washed puppy is wet";
    }
    // Step 2: the towel is dragged onto the puppy.
    void WrapInTheTowel() {
        player.RunSeconds(2.5f);
        ASSERT_TRUE(Showing("Towel/Towel Parts/Towel"));
        EXPECT_FALSE(Showing("Towel On Puppy"));
        Stroke({ScreenOf("Towel/Towel Parts/Towel"), ScreenOf("Puppy")}, 30);
        player.Step(3);
        player.Release();
        player.Step(2);
        EXPECT_GE(SoundsPlaying(), 3) << "whoosh, the puppy's tweet and the step's ding";
        EXPECT_GT(Sparkling("Towel", "Drop Sparkles"), 0) << "a puff where the towel lands";
        EXPECT_GT(Sparkling("Towel", "Clear Effect"), 0);
        EXPECT_TRUE(Showing("Towel On Puppy")) << "the towel wraps the puppy";
        EXPECT_FALSE(Showing("Towel/Towel Parts/Towel"));
        EXPECT_EQ(log.Count("Finish Step"), 2);
    }
    // Step 3: the hair dryer is held over the puppy, wiggling a little, until the drops are gone.
    void BlowDry() {
        player.RunSeconds(2);
        ASSERT_TRUE(Showing("Dry/Tools/Hair Dryer"));
        auto* drops = Find<engine::Image>("Wash/Wet/Drops");
        auto* buzz = Find<game::SoundEvent>("Dry/Drying");
        ASSERT_TRUE(drops && buzz);
        const engine::Vector2 puppy = ScreenOf("Puppy");
        std::vector<engine::Vector2> blow{ScreenOf("Dry/Tools/Hair Dryer"), puppy};
        for (int i = 0; i < 8; ++i) blow.push_back(puppy + engine::Vector2{i % 2 ? 60.f : -60.f, 30});
        float halfway = -1;
        bool blowing = false;
        int sparkles = 0, cheers = 0;
        Stroke(blow, 24, [&] {
            if (halfway < 0 && drops->fillAmount() < 0.6f) halfway = drops->color.a;
            blowing = blowing || buzz->isPlay;
            if (sparkles == 0 && (sparkles = Sparkling("Dry", "Clear Effect")) > 0)
                cheers = SoundsPlaying() - (buzz->isPlay ? 1 : 0);
        });
        player.Release();
        EXPECT_GT(halfway, 0.2f) << "the drops fade with the drying";
        EXPECT_LT(halfway, 0.8f);
        EXPECT_EQ(drops->fillAmount(), 0);
        EXPECT_LT(drops->color.a, 0.01f) << "the drops are gone";
        EXPECT_TRUE(blowing) << "the dryer hums while it dries";
        EXPECT_GT(sparkles, 0);
        EXPECT_GE(cheers, 2) << "tada and magic";
        EXPECT_EQ(log.Count("Finish Step"), 3);
        EXPECT_TRUE(Showing("Dry/Twinkles"));
    }
    static bool Muddy(engine::Color32 c) { return c.r < 160 && c.g < 110 && c.b < 60; }
    // Effect sounds playing now: the pooled sources in use.
    static int SoundsPlaying() {
        if (!game::SoundManager::IsInstance()) return 0;
        auto* sound = game::SoundManager::instance();
        return sound->sourceCountMax - static_cast<int>(sound->audioSourcePool.size());
    }
    // Particles alive in the effects of this name under `step` (a template and its copy share the name).
    int Sparkling(const std::string& step, const std::string& effect) {
        int n = 0;
        engine::GameObject* parent = Object(step);
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            engine::GameObject* go = parent->GetChild(i);
            if (go->name != effect || !go->activeInHierarchy()) continue;
            for (auto* system : go->GetComponentsInChildren<engine::ParticleSystem>())
                n += system->particleCount();
        }
        return n;
    }
};

}  // namespace test
