#pragma once
// The application-wide manager of the start-up scene: runs the start-up sequence (frame rate, screen
// sleep, intro video, services, tables, saved data, sound state, daily login), takes the back key, moves
// between the intro and the lobby, and remembers for this run which games were cleared and where the
// lobby background was scrolled to.
#include <map>
#include <string>

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/video/VideoPlayer.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class Intro;

class GameManager : public SceneSingleton<GameManager> {
  public:
    /// The extra wait after the intro video before the intro screen shows.
    static constexpr float kIntroExtraTime = 2;
    static constexpr int kFrameRate = 60;

    /// The intro screen; part of the surviving start-up object, shown and hidden across scene changes.
    engine::Ref<Intro> intro;
    /// Plays the intro video.
    engine::Ref<engine::VideoPlayer> player;
    /// Today's start counted a new login day; read and cleared by the lobby.
    bool dayNewLogin = false;
    /// Horizontal scroll of the lobby background (0 left end, 1 right end), kept between visits.
    float lastBGScrollPos = 0.5f;
    /// Scene names of the games cleared in this run (the value is always 0); never stored.
    std::map<std::string, int> clearGameList;

    /// Loads the lobby: under the cover the intro hides and the lobby's entry step runs.
    void EnterLobby();
    /// Hides the gold display and loads the intro, which shows under the cover.
    void GoBackIntro();
    /// Records `game` (a scene name) as cleared in this run.
    void AddClearGame(const std::string& game);
    /// Whether `game` was cleared in this run.
    bool IsClearGame(const std::string& game) const;
    /// Waits `time` seconds of game time (at least a frame), then calls `callback`; start it on the
    /// component that should own the wait. The same wait as the stage's.
    static engine::FrameTask ShowWait(float time, Callback callback);
    /// The daily login check: counts a new login day once a launch, restarting the reward cycle after the
    /// reward table's last day.
    void CheckDayLogin();

    static void Reflect(engine::Fields<GameManager>& f);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowIntroScreen();
    void OnGameTableLoaded();
};

}  // namespace game
