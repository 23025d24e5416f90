/*
 * Lends audio sources from a queue to effect plays and takes them back when a play ends or is
 * stopped. PlayEffectSound takes the front source and files it under a play index: a loop in
 * loopPlayList, a one-shot in both oneShotPlayList and startPlayList. A loop holds its source
 * until StopLoop; a one-shot gives it back through ReturnOneShot, called by Stop or at the end of
 * PlaySoundWait, whichever comes first. LateUpdate empties startPlayList, which is why Stop finds
 * only one-shots of the current frame.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/sound/SoundSettings.h"

namespace game {
using namespace engine;

namespace {
constexpr int kPlayIndexMax = 10000000;
// Each source is a component made at Awake; more than a mixer can sound at once only costs memory.
constexpr int kSourceCountLimit = 64;
}  // namespace

void SoundManager::Reflect(Fields<SoundManager>& f) {
    f("BGPlayer", &SoundManager::BGPlayer);
    f("ButtonClick", &SoundManager::ButtonClick);
    f("ButtonPlayer", &SoundManager::ButtonPlayer);
    f("sourceCountMax", &SoundManager::sourceCountMax).Range(0, kSourceCountLimit);
    f("SoundGetGem", &SoundManager::SoundGetGem);
    f.Method("StopLoop", &SoundManager::StopLoop);
    f.Method("Stop", &SoundManager::Stop);
    f.Method("PlayBGM", &SoundManager::PlayBGM);
    f.Method("StopBG", &SoundManager::StopBG);
    f.Method("PlayButtonClick", &SoundManager::PlayButtonClick);
    f.Method("PlayPlayerGetGem", &SoundManager::PlayPlayerGetGem);
}

void SoundManager::Awake() {
    if (!Init()) return;
    for (int i = 0; i < sourceCountMax; ++i) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->SetVolume(1.0f);
        audioSourcePool.emplace_back(source);
    }
    // Read before ApplySoundSettings writes to these sources. Scaling the live volume instead
    // would compound: 0.8 at level 0.5 gives 0.4, and the next change would make it 0.2.
    if (BGPlayer) m_musicVolume = BGPlayer->volume();
    if (ButtonPlayer) m_clickVolume = ButtonPlayer->volume();
    ApplySoundSettings();
}

void SoundManager::ApplySoundSettings() {
    const float effects = SoundSettings::EffectsLevel();
    if (BGPlayer) BGPlayer->SetVolume(m_musicVolume * SoundSettings::MusicLevel());
    if (ButtonPlayer) ButtonPlayer->SetVolume(m_clickVolume * effects);
    // A source in use is not in the pool, so the one-shot and loop lists are walked too; otherwise
    // a sound now playing would keep the old level.
    for (auto& source : audioSourcePool)
        if (source) source->SetVolume(effects);
    for (auto& [index, source] : oneShotPlayList)
        if (source) source->SetVolume(effects);
    for (auto& [index, play] : loopPlayList)
        if (play.source) play.source->SetVolume(effects);
}

void SoundManager::LateUpdate() { startPlayList.clear(); }

int SoundManager::PlayEffectSound(std::shared_ptr<AudioClip> clip, bool loop, Callback finish) {
    if (audioSourcePool.empty()) {
        Debug::Log("No Sound Source");
        return 0;
    }
    Ref<AudioSource> source = audioSourcePool.front();
    audioSourcePool.pop_front();

    if (loop) {
        source->loop = true;
        source->clip = clip;
        source->Play();
        int index = playIndex;
        loopPlayList[index] = PlayInfo{source};
        // A loop given 10000000 raises the counter to 10000001, past the limit, so the next play
        // gets 1 and not 0, which means nothing played.
        if (++playIndex > kPlayIndexMax) playIndex = 1;
        return index;
    }

    source->PlayOneShot(clip);
    int index = playIndex;
    oneShotPlayList[index] = source;
    // The entry above must exist before this wait ends, because ReturnOneShot finds the source
    // through it. Without a clip the wait is 0 s.
    StartTask(PlaySoundWait(index, clip ? clip->length : 0.f, std::move(finish)));
    startPlayList.try_emplace(index, source);
    ++playIndex;  // one-shots never wrap the counter
    return index;
}

FrameTask SoundManager::PlaySoundWait(int playIndex, float time, Callback finish) {
    co_await Seconds{time};
    ReturnOneShot(playIndex);
    // Called after the source is back, so a finish that plays a sound finds it in the pool. Stop
    // does not cancel this wait: finish still comes at its time.
    if (finish) finish();
}

void SoundManager::StopLoop(int playIndex) {
    auto it = loopPlayList.find(playIndex);
    if (it == loopPlayList.end()) return;
    if (it->second.source) it->second.source->Stop();
    ReturnToPool(it->second.source);
    loopPlayList.erase(it);
}

void SoundManager::Stop(int playIndex) {
    auto it = startPlayList.find(playIndex);
    if (it == startPlayList.end()) return;
    if (it->second) it->second->Stop();
    ReturnOneShot(playIndex);
    startPlayList.erase(it);
}

void SoundManager::PlayBGM(std::shared_ptr<AudioClip> clip) {
    if (!BGPlayer || BGPlayer->clip == clip) return;
    BGPlayer->clip = clip;
    BGPlayer->loop = true;
    BGPlayer->Play();
}

void SoundManager::StopBG() {
    if (BGPlayer) BGPlayer->Stop();
}

void SoundManager::PlayButtonClick() {
    if (ButtonPlayer) ButtonPlayer->PlayOneShot(ButtonClick);
}

void SoundManager::PlayPlayerGetGem() { PlayEffectSound(SoundGetGem, false, nullptr); }

// A stopped one-shot's wait still ends later: by then its source is back, and perhaps taken again.
void SoundManager::ReturnOneShot(int playIndex) {
    auto it = oneShotPlayList.find(playIndex);
    if (it == oneShotPlayList.end()) return;
    ReturnToPool(it->second);
    oneShotPlayList.erase(it);
}

// Appends a source unless it is already free.
void SoundManager::ReturnToPool(const Ref<AudioSource>& source) {
    if (!source) return;
    // A source queued twice would be lent to two plays at once.
    if (std::find(audioSourcePool.begin(), audioSourcePool.end(), source) == audioSourcePool.end())
        audioSourcePool.push_back(source);
}

}  // namespace game
