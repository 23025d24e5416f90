/*
 * Builds a small scene from YAML text and checks that the sound components work from that data
 * alone. Parsing needs the registered types, and the parsed scene takes effect once the scene
 * manager owns it. The intro's clip is then already playing on the manager's player, and the
 * remaining checks send messages by method name and watch the players and the pool.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeLookup.h"
#include "game/GameTypes.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundEvent.h"
#include "tests/game/sound/SoundFixture.h"

namespace game::sound_test {
namespace {

class SoundTypesTest : public SoundFixture {};

TEST_F(SoundTypesTest, ASceneFileSetsUpTheManagerAndItsComponents) {
    game::RegisterTypes();
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(R"(scene: sounds
objects:
  - name: Sound
    components:
      - SoundManager: {sourceCountMax: 2, BGPlayer: ./Music, ButtonPlayer: ./Click, ButtonClick: click.wav,
                       SoundGetGem: quarter.wav}
    children:
      - name: Music
        components:
          - AudioSource: {playOnAwake: false}
      - name: Click
        components:
          - AudioSource: {playOnAwake: false}
  - name: Intro
    components:
      - SoundBGM: {clip: music.wav}
  - name: Touch
    components:
      - SoundEvent: {clip: half.wav, type: touchStay}
)",
                                          "scenes/sounds.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // The scene is moved into the manager here, so later checks reach its objects through lookups
    // and not through the local pointer.
    engine::SceneManager::AddLoadedScene(std::move(scene));

    ASSERT_TRUE(SoundManager::IsInstance());
    SoundManager* m = SoundManager::instance();
    EXPECT_EQ(m->gameObject()->name, "Sound");
    EXPECT_EQ(Pool(m).size(), 2u) << "the pool size comes from the scene";
    ASSERT_TRUE(m->BGPlayer);
    EXPECT_EQ(m->BGPlayer->clip->path, "music.wav") << "the intro's music started on the manager's player";
    EXPECT_TRUE(m->BGPlayer->isPlaying());

    engine::GameObject* touch = engine::GameObject::Find("Touch");
    ASSERT_NE(touch, nullptr);
    auto* e = touch->GetComponent<SoundEvent>();
    EXPECT_EQ(e->type, SoundEvent::EventType::touchStay);
    EXPECT_TRUE(engine::SendMessage(*e, "PlayCheck"));
    EXPECT_TRUE(e->isPlay);

    // The click must leave the pool alone for the last count to hold: 2 sources at load, one taken
    // by Touch's clip, one by the gem sound, 0 left.
    EXPECT_TRUE(engine::SendMessage(*m, "PlayButtonClick"));
    EXPECT_TRUE(m->ButtonPlayer->isPlaying());
    EXPECT_TRUE(engine::SendMessage(*m, "PlayPlayerGetGem"));
    EXPECT_EQ(Pool(m).size(), 0u) << "the gem sound takes the second pooled source";
}

}  // namespace
}  // namespace game::sound_test
