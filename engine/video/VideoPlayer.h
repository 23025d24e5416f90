#pragma once
// Plays a VideoClip into a texture in step with the game clock (Time::deltaTime: a time scale of 0 holds
// it), and shows that texture on a RawImage.
//
// The frame rule: at player time t the frame shown is the last one whose timestamp is at or before t;
// frames passed over in one game frame are decoded but not converted. The end rule: a clip of length L
// plays while t < L; on the first game frame at or after L the last frame stays shown, loopPointReached
// fires, and the player either stops or (isLooping) goes on from t − L.
//
// A clip's sound track plays on the audio output beside the pictures, started at the player's time
// whenever the pictures start, go on or start over, and held while they are held. It follows the listener's
// volume; after the listener's pause it goes on where the pictures are.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class AudioClip;
class RawImage;
class Texture2D;
class VideoClip;
class VideoDecoder;

class VideoPlayer : public Behaviour {
  public:
    /// Listeners told the message of a failure.
    struct ErrorEvent {
        /// Adds a listener called with the message.
        void AddListener(std::function<void(const std::string&)> listener) {
            m_listeners.push_back(std::move(listener));
        }
        /// Removes every listener.
        void RemoveAllListeners() { m_listeners.clear(); }
        /// Calls the listeners in the order they were added.
        void Invoke(const std::string& message) const {
            auto listeners = m_listeners;  // a listener may change the list
            for (auto& l : listeners)
                if (l) l(message);
        }
        /// How many listeners there are.
        int listenerCount() const { return static_cast<int>(m_listeners.size()); }

      private:
        std::vector<std::function<void(const std::string&)>> m_listeners;
    };

    /// What Play plays (a change takes effect at the next Play from a stop).
    std::shared_ptr<VideoClip> clip;
    /// Plays the clip at the player's Start (so code may set the clip after adding the component).
    bool playOnAwake = true;
    /// Whether the clip starts over at its end.
    bool isLooping = false;
    /// Where the frames are shown; none: they only go to texture().
    Ref<RawImage> targetImage;
    /// How the frames fill the target image's rectangle. Stretch: to its shape. FitOutside: they cover it
    /// wholly in the clip's own shape, the overhang cut off evenly at two sides.
    enum class AspectRatio { Stretch, FitOutside };
    friend std::span<const EnumEntry> EnumNames(AspectRatio);
    AspectRatio aspectRatio = AspectRatio::Stretch;

    /// Fires when the clip reaches its end, looping or not (after the player has stopped or started over).
    Event loopPointReached;
    /// Fires with the message when a clip cannot be played (the same line goes to Debug::LogError).
    ErrorEvent errorReceived;

    /// A player with no clip.
    VideoPlayer();
    ~VideoPlayer() override;

    /// Plays the clip from the start, or goes on after Pause; nothing happens while it plays. The first
    /// frame is shown at once. Without a clip, or when the file cannot be opened or decoded, it reports an
    /// error and does not play.
    void Play();
    /// Holds the clip where it is; Play goes on from there.
    void Pause();
    /// Ends playing and goes back to the start; the frame shown stays in the texture.
    void Stop();

    /// Whether the clip runs: false when paused, stopped, ended or failed.
    bool isPlaying() const { return m_playing && !m_paused; }
    /// Whether Pause holds it.
    bool isPaused() const { return m_paused; }
    /// Whether the clip's sound track is being heard (false for a clip without one).
    bool soundPlaying() const;
    /// Seconds into the clip (the clip's length once it has ended).
    double time() const { return m_time; }
    /// The clip's length in seconds; 0 without a clip.
    double length() const;
    /// Index of the frame shown since the clip (or its latest loop) began; -1 before the first.
    long frame() const { return m_frame; }
    /// The texture the frames go into (the clip's size); none before the first Play.
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    /// The last failure's message; empty when there was none.
    const std::string& lastError() const { return m_lastError; }

    /// Scene fields: clip, playOnAwake, isLooping, targetImage, aspectRatio.
    static void Reflect(Fields<VideoPlayer>& f);

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    bool StartClip();
    /// At the end of the clip: the frame shown can be decoded again from the file, so the texture's pixels
    /// may go once a backend holds them.
    void KeepLastFrameInFile();
    bool ShowFramesUpTo(double t);
    void Restart();
    bool Fail(const std::string& why);  // false, for returning
    void ShowOnTarget();
    void StartSound();
    void HoldSound(bool held);
    void StopSound();

    std::shared_ptr<VideoClip> m_clip;  // the clip under way (`clip` may change meanwhile)
    std::unique_ptr<VideoDecoder> m_decoder;
    std::shared_ptr<Texture2D> m_texture;
    bool m_playing = false;
    bool m_paused = false;
    double m_time = 0;
    long m_frame = -1;
    long m_playFrame = -1;  // Time::frameCount when playing began, which does not advance the clip
    std::string m_lastError;
    std::shared_ptr<AudioClip> m_sound;  // the clip's sound track; none when it has none
    VoiceId m_voice = 0;
    bool m_soundHeld = false;  // held while the game clock stands still
    bool m_silenced = false;   // AudioListener::pause() at the last frame
    float m_sentVolume = -1;
};

}  // namespace engine
