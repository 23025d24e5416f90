#pragma once
// The running application: frame rate wish, quitting, links, the screen's sleep and where data lives.
// Run state; Reset clears it at the end of a run. The window backend fills the hooks and polls isQuitting.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// Where the game runs.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, Headless };

class Application {
  public:
    /// Frames per second the game asks for; -1 leaves it to the platform.
    static inline int targetFrameRate = -1;
    /// Whether the game keeps running while its window is in the background.
    static inline bool runInBackground = false;

    /// Always true: the engine has no edit mode, only the running game.
    static bool isPlaying() { return true; }
    /// Headless until a window backend names its platform with SetPlatform.
    static RuntimePlatform platform() { return s_platform; }
    /// Names the platform the window backend runs on.
    static void SetPlatform(RuntimePlatform platform) { s_platform = platform; }
    /// The platform this build was compiled for (what a window backend passes to SetPlatform).
    static RuntimePlatform BuildPlatform();

    /// Asks the run to end; the window backend and the headless runner poll isQuitting and end the loop.
    static void Quit() { s_quitting = true; }
    /// Whether Quit was asked since the last Reset.
    static bool isQuitting() { return s_quitting; }

    /// Opens an http, https or mailto link, the file address of a file inside the content folder (a
    /// packaged page), or that of a folder inside the user data folder (shown in the file manager), through
    /// the handler; without one (headless) logs "OpenURL <url>". Links come from settings and scene data,
    /// so anything else is refused with a warning.
    static void OpenURL(const std::string& url);
    /// The file address (file:///...) of `file`, made absolute, with every byte outside the unreserved
    /// set escaped as %XX.
    static std::string FileURL(const std::filesystem::path& file);
    /// The window backend's way of opening links (nullptr: none, headless). Kept across Reset.
    static void SetOpenURLHandler(std::function<void(const std::string&)> handler);
    /// The last link OpenURL accepted ("" when none since Reset).
    static const std::string& lastOpenedURL() { return s_lastURL; }

    /// Keeps the screen from dimming and locking while the game runs (the window backend applies it).
    static void SetScreenNeverSleeps(bool neverSleeps) { s_neverSleeps = neverSleeps; }
    /// Whether the screen is kept awake.
    static bool screenNeverSleeps() { return s_neverSleeps; }

    /// The player's data folder (Paths::UserData()).
    static std::string persistentDataPath();
    /// The game's version: settings.yaml's `version`, else the build's.
    static std::string version();

    /// Back to the start-up run state (end of a run); the platform and the URL handler stay.
    static void Reset();
    /// Counts the runs of this process (one per Reset), so per-run state kept elsewhere can tell a new run.
    static int runNumber() { return s_runNumber; }

  private:
    static inline RuntimePlatform s_platform = RuntimePlatform::Headless;
    static inline bool s_quitting = false;
    static inline bool s_neverSleeps = false;
    static inline std::string s_lastURL;
    static inline int s_runNumber = 0;
};

}  // namespace engine
