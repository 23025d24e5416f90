#pragma once
// A looping effect play: the pooled source that plays it until its loop is stopped.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace game {

struct PlayInfo {
    /// The audio source that plays the loop.
    engine::Ref<engine::AudioSource> source;
};

}  // namespace game
