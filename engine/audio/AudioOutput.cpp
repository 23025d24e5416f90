/*
 * Owns the one current output, created silent on first use.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/SilentAudioOutput.h"

namespace engine {
namespace {
std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<SilentAudioOutput>();
    return output;
}
}  // namespace

AudioOutput& AudioOutput::Current() { return *Slot(); }

void AudioOutput::SetCurrent(std::unique_ptr<AudioOutput> output) {
    // Null is replaced by silence, so Current can dereference the slot without a check.
    Slot() = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

}  // namespace engine
