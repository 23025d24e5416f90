#pragma once
// A keyframed animation asset: curves that drive named properties of an object and its descendants.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

/// One animated property: which object ("" or "." the animated one, "Cover/Icon" a descendant), which
/// property (an AnimationBindings name) and its curve over the clip's time.
struct AnimationTrack {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
  public:
    /// Reads a clip file (YAML, path relative to the content folder), cached by path. A missing or bad file
    /// gives nullptr and sets `*error` to lines "file:line: message" (logged instead when `error` is null).
    static std::shared_ptr<AnimationClip> Load(const std::string& contentPath, std::string* error);
    /// Forgets every cached clip (end of a run); clips still held elsewhere live on.
    static void ClearCache();

    /// The content path it was loaded from; empty for clips built in code.
    std::string path;
    /// The name Animation plays it by; the file's stem when the file gives none.
    std::string name;
    /// Seconds; a file without one gets the last key time over all tracks.
    float length = 0;
    /// How playback continues past the end (Once and Clamp stop, ClampForever holds, Loop and PingPong
    /// repeat).
    WrapMode wrapMode = WrapMode::Once;
    /// Samples per second the clip was authored at (informational: playback samples every frame).
    float frameRate = 60;
    std::vector<AnimationTrack> tracks;

    /// The last key time over all tracks, 0 without keys.
    float LastKeyTime() const;

  private:
    friend class Animation;
    // Object paths already reported as unresolvable, so each is logged once.
    std::set<std::string> m_reported;
};

}  // namespace engine
