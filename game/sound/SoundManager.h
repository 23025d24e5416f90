#pragma once
// The one place the game plays sounds through: a fixed pool of effect sources shared by one-shots and
// loops, one source for the background music and one for the button click. Effect plays hand back a play
// index (0: nothing played) with which a loop, or a one-shot in its first frame, is stopped again.
#include <deque>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"
#include "game/sound/PlayInfo.h"

namespace game {

class SoundManager : public SceneSingleton<SoundManager> {
  public:
    /// Plays the background music.
    engine::Ref<engine::AudioSource> BGPlayer;
    /// The button-click sound.
    std::shared_ptr<engine::AudioClip> ButtonClick;
    /// Plays the button click.
    engine::Ref<engine::AudioSource> ButtonPlayer;
    /// How many pooled effect sources are made at start.
    int sourceCountMax = 5;
    /// The gem pick-up sound.
    std::shared_ptr<engine::AudioClip> SoundGetGem;

    /// Free effect sources: the front is used next, returned sources go to the back.
    std::deque<engine::Ref<engine::AudioSource>> audioSourcePool;
    /// The play index the next effect play receives.
    int playIndex = 1;
    /// Looping plays by play index.
    std::map<int, PlayInfo> loopPlayList;
    /// One-shots started during the current frame, by play index; emptied after each frame's updates.
    std::map<int, engine::Ref<engine::AudioSource>> startPlayList;

    /// Plays `clip` on a pooled source, once or looping; `finish` (may be none) is called one clip length
    /// after a one-shot started. Returns the play index, or 0 (with "No Sound Source") when no source is
    /// free; a refused play never calls `finish`.
    int PlayEffectSound(std::shared_ptr<engine::AudioClip> clip, bool loop, Callback finish);
    /// Stops a looping play and gives its source back; an unknown or stopped index does nothing.
    void StopLoop(int playIndex);
    /// Stops a one-shot started in the current frame; later it plays to its end.
    void Stop(int playIndex);
    /// Plays `clip` as looping background music, unless BGPlayer already holds that clip.
    void PlayBGM(std::shared_ptr<engine::AudioClip> clip);
    /// Stops the background music; its clip stays set.
    void StopBG();
    /// Plays ButtonClick once on ButtonPlayer; never takes a pooled source.
    void PlayButtonClick();
    /// Plays SoundGetGem as a one-shot effect.
    void PlayPlayerGetGem();
    /// Plays the music and the effects at the levels the parents chose (SoundSettings): the music source
    /// and the click at their scene volumes times those levels, the pooled sources at the effects level.
    /// Done at Awake, and again when a setting changes.
    void ApplySoundSettings();

    static void Reflect(engine::Fields<SoundManager>& f);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::FrameTask PlaySoundWait(int playIndex, float time, Callback finish);
    void ReturnOneShot(int playIndex);
    void ReturnToPool(const engine::Ref<engine::AudioSource>& source);

    /// One-shots still holding their source, by play index: a play gives its source back once, at its Stop
    /// or at the end of its wait, and never after another play has taken it.
    std::map<int, engine::Ref<engine::AudioSource>> oneShotPlayList;
    /// The scene's volumes of the music and click sources, before the parents' levels.
    float m_musicVolume = 1;
    float m_clickVolume = 1;
};

}  // namespace game
