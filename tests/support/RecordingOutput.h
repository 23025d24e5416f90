/*
 * Plays nothing: each order becomes one string at the end of a vector that the caller owns and
 * must keep alive longer than this object. Line() makes a temporary Writer, the << chain fills its
 * stream, and its destructor pushes the finished text when the statement ends.
 */
#pragma once
// A sound backend that writes each order it is told as a line, to show what an output is told.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace test {

class RecordingOutput final : public engine::AudioOutput {
  public:
    explicit RecordingOutput(std::vector<std::string>& log) : m_log(log) {}
    engine::VoiceId Start(const std::shared_ptr<engine::AudioClip>&, double offset, float volume,
                          bool loop) override {
        Line() << "start " << m_next << " at " << offset << " volume " << volume << (loop ? " loop" : "");
        // Ids count up from 1 and are not reused after Stop.
        return m_next++;
    }
    void Stop(engine::VoiceId v) override { Line() << "stop " << v; }
    void Seek(engine::VoiceId v, double offset) override { Line() << "seek " << v << " " << offset; }
    void SetVolume(engine::VoiceId v, float volume) override { Line() << "volume " << v << " " << volume; }
    void SetLoop(engine::VoiceId v, bool loop) override { Line() << "loop " << v << " " << loop; }
    // Flags print as digits, so pausing voice 3 logs "paused 3 1".
    void SetPaused(engine::VoiceId v, bool paused) override { Line() << "paused " << v << " " << paused; }
    void PauseAll() override { Line() << "pause all"; }
    void ResumeAll() override { Line() << "resume all"; }
    bool IsPlaying(engine::VoiceId) const override { return false; }

  private:
    struct Writer {
        std::vector<std::string>& log;
        std::ostringstream text;
        ~Writer() { log.push_back(text.str()); }
        template <class T>
        Writer& operator<<(const T& v) {
            text << v;
            return *this;
        }
    };
    // Built in place for the caller, so one Writer is destroyed per statement and one line is
    // logged.
    Writer Line() { return Writer{m_log, {}}; }
    std::vector<std::string>& m_log;
    engine::VoiceId m_next = 1;
};

}  // namespace test
