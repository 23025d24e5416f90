#pragma once
// Shows the rewarded-video service's cartoons: full screen above everything, on a VideoPlayer, with the
// cartoon's sound while the other sounds playing are held. It takes every touch meanwhile; a close button
// appears after kCloseAfter seconds or at the cartoon's end, and the back key closes it as well.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/RewardedVideo.h"

namespace engine {

class AudioSource;
class GameObject;
class RawImage;
class VideoPlayer;

/// The cartoon on the screen: its object holds the canvas, the picture, the sound and the close button.
class RewardedVideoView : public Behaviour {
  public:
    /// Seconds of the cartoon before the close button shows.
    static constexpr float kCloseAfter = 5;
    /// Draws above every scene canvas.
    static constexpr int kSortingOrder = 32000;

    Ref<VideoPlayer> player;
    Ref<RawImage> picture;
    Ref<GameObject> closeButton;
    /// The game's sources held while it shows.
    std::vector<Ref<AudioSource>> held;
    /// Told once: the cartoon reached its end; it was dismissed.
    std::function<void()> ended;
    std::function<void()> closed;

    /// Seconds since it opened (real time).
    float shownFor() const { return m_shown; }
    /// Ends the showing: the held sounds go on, `closed` is told, the object goes.
    void Close();
    /// Sizes the picture as large as the screen allows at the cartoon's own shape.
    void Fit();

  protected:
    void Update() override;

  private:
    float m_shown = 0;
    bool m_closed = false;
};

class RewardedVideoScreen : public RewardedVideoPresenter {
  public:
    bool Present(const std::string& contentPath, std::function<void()> ended,
                 std::function<void()> closed) override;
    void Frame() override;

    /// The view showing now, or none.
    static RewardedVideoView* Showing();
};

}  // namespace engine
