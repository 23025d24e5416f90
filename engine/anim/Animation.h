#pragma once
// Plays keyframed clips on an object and its descendants. Clips are sampled once a frame, after Update
// and frame tasks and before LateUpdate.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class Animation : public Behaviour {
  public:
    /// The default clip: Play() plays it, and so does enabling the component the first time when
    /// playAutomatically is set. It is also playable by its name.
    std::shared_ptr<AnimationClip> clip;
    /// Further clips, played by name.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// Play the default clip at the first OnEnable.
    bool playAutomatically = true;

    ~Animation() override;

    /// Plays the default clip from its start; false without one.
    bool Play();
    /// Stops the other clips and plays this one from its start; false when no clip has that name.
    /// The new time's values are applied at the next sampling pass (this frame when called in Update).
    bool Play(const std::string& name);
    /// Stops every clip and rewinds it; the values it wrote stay.
    void Stop();
    /// Stops and rewinds one clip.
    void Stop(const std::string& name);
    /// Whether any clip plays.
    bool isPlaying() const;
    /// Whether the clip of that name plays.
    bool IsPlaying(const std::string& name) const;
    /// The state of the clip of that name (made on first ask), or nullptr when no clip has that name.
    AnimationState* GetState(const std::string& name);
    /// Same as GetState.
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    /// Advances and applies every playing clip of every live Animation (the player calls it once a frame).
    static void SampleAll();
    /// Forgets every Animation and cached clip (end of a run).
    static void Reset();

    static void Reflect(Fields<Animation>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    const std::shared_ptr<AnimationClip>* FindClip(const std::string& name) const;
    void Rewind(AnimationState& s);
    void Resolve(AnimationState& s, bool all);
    void ResolveTrack(AnimationState& s, size_t track);
    void Report(AnimationClip& c, const std::string& key, const std::string& text);
    // False when applying destroyed this component.
    bool Tick();
    bool Advance(AnimationState& s);
    bool Apply(AnimationState& s, float at);

    std::vector<std::unique_ptr<AnimationState>> m_states;
    bool m_enabledOnce = false;
    int m_liveIndex = -1;
};

}  // namespace engine
