// The game: parses the command line, then plays the start scene headless or in a window.
#include <CLI/CLI.hpp>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/audio/OpeningAudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/ContentCheck.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UserFolderLock.h"
#include "engine/platform/sdl/SdlMessage.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "engine/system/Screen.h"
#include "engine/system/Settings.h"
#include "game/GameTypes.h"
#include "game/app/ContentRules.h"
#include "game/autoplay/Autoplay.h"
#include "game/data/TableManager.h"
#include "game/foundation/FPSPrint.h"

namespace {
struct Options {
    std::string scene = "intro";
    std::string userDir;
    std::string content;
    std::string size;  // WxH; empty: settings.yaml's window size
    bool headless = false;
    bool fullscreen = false;
    bool windowed = false;
    bool mute = false;
    bool autoplay = false;
    int loops = 1;
    bool check = false;
    bool fps = false;
    bool verbose = false;
    bool logChanges = false;
    bool version = false;
    float seconds = 0;
    std::string screenshot;
};

int Check() {
    auto errors = engine::ContentCheck::Run({game::TableManager::Check}, {game::ContentRules::CheckScene});
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("%s: %zu error%s\n", engine::Paths::Content().c_str(), errors.size(),
                errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 1;
}

// The frame-time read-out over every scene the run shows.
void ShowFrameTime(const Options& o) {
    if (!o.fps) return;
    engine::GameObject* readout = engine::GameObject::Create("Frame Time");
    readout->AddComponent<game::FPSPrint>();
    engine::Object::DontDestroyOnLoad(readout);
}

// "1280x720" into width and height; false unless it is two whole numbers from 1 to the largest window.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 1 &&
               out <= engine::Settings::kMaxWindowSide;
    };
    int w = 0, h = 0;
    if (!side(std::string_view(text).substr(0, x), w) || !side(std::string_view(text).substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

// The size --size asks for, else `width` and `height` stay; false (and a message) when it is no size.
bool SizeOption(const Options& o, int& width, int& height) {
    if (o.size.empty() || ParseSize(o.size, width, height)) return true;
    engine::Debug::LogError("--size takes WIDTHxHEIGHT in pixels (each at most " +
                            std::to_string(engine::Settings::kMaxWindowSide) + "), like 1280x720, not '" +
                            o.size + "'");
    return false;
}

// The peak resident memory of this process so far, in kB (0 where the system does not say).
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// One run of the bot on `player`, from the scene it loads to the bot's end; 0 when it finished. `frame`
// plays one frame (headless: as fast as it goes; in a window: at the window's pace).
template <class Frame>
void WhileTheBotPlays(const engine::Ref<game::Autoplay>& bot, Frame frame) {
    while (bot && bot->outcome() == game::Autoplay::Outcome::Playing && !engine::Application::isQuitting())
        frame();
}

template <class Frame>
int Autoplay(const Options& o, engine::Player& player, int loop, Frame frame) {
    auto load = engine::SceneManager::LoadSceneAsync(o.scene);
    player.Step();
    if (load->failed) return 1;
    engine::Ref<game::Autoplay> bot(game::Autoplay::Begin());
    const double started = engine::Time::realtimeExact;
    frame(bot);
    if (!bot || bot->outcome() == game::Autoplay::Outcome::Playing) {
        std::printf("autoplay: the game ended before the bot did\n");
        return 1;
    }
    if (bot->outcome() == game::Autoplay::Outcome::Stuck) {
        std::printf("%s\n", bot->stuck().c_str());
        return 1;
    }
    std::printf("autoplay: loop %d of %d finished in %.0f s of game time, VmHWM %ld kB\n", loop, o.loops,
                engine::Time::realtimeExact - started, PeakMemoryKb());
    std::fflush(stdout);
    return 0;
}

int PlayHeadless(const Options& o) {
    int width = engine::Screen::width(), height = engine::Screen::height();
    if (!SizeOption(o, width, height)) return 2;
    if (o.autoplay) {
        for (int loop = 1; loop <= o.loops; ++loop) {
            engine::PlayerPrefs::Close();  // each loop starts the game again on the same user folder
            engine::Player player;
            engine::Screen::SetResolution(width, height);
            ShowFrameTime(o);
            const int status = Autoplay(o, player, loop, [&](const engine::Ref<game::Autoplay>& bot) {
                WhileTheBotPlays(bot, [&] { player.Step(); });
            });
            if (status != 0) return status;
        }
        return 0;
    }
    engine::Player player;
    engine::Screen::SetResolution(width, height);
    ShowFrameTime(o);
    engine::SoftwareRenderer renderer;
    auto load = engine::SceneManager::LoadSceneAsync(o.scene);
    player.Step();
    if (load->failed) return 1;
    float seconds = o.seconds > 0 ? o.seconds : 3;
    int frames = static_cast<int>(std::lround(seconds / player.frameTime()));
    for (int i = 0; i < frames && !engine::Application::isQuitting(); ++i) {
        // Only the last frame is kept: drawing the others would only cost time.
        if (!o.screenshot.empty() && i == frames - 1) player.SetRenderer(&renderer);
        player.Step();
    }
    engine::Debug::Log("played " + o.scene + " for " + std::to_string(frames) + " frames");
    if (!o.screenshot.empty()) {
        if (renderer.width() == 0) {  // the game quit early: draw the frame it quit on
            player.SetRenderer(&renderer);
            player.Step();
        }
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        if (!renderer.ReadPixels(rgba, width, height) || !engine::WritePng(o.screenshot, rgba, width, height))
            return 1;
        engine::Debug::Log("wrote " + o.screenshot);
    }
    return 0;
}

// The window's place and size of the last run, kept in the user folder.
const char* const kWindowKeys[] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight"};

// Where the last run left its window, unless --size names a size of its own.
void PlaceAsLastTime(engine::SdlWindow::Options& wo, bool sizeGiven) {
    using engine::PlayerPrefs;
    // A first run has no store yet: the game's first frame makes it, beside the renderer's start.
    std::error_code ec;
    if (!std::filesystem::exists(PlayerPrefs::FilePath(), ec)) return;
    for (const char* key : kWindowKeys)
        if (!PlayerPrefs::HasKey(key)) return;
    wo.placed = true;
    wo.x = PlayerPrefs::GetInt(kWindowKeys[0]);
    wo.y = PlayerPrefs::GetInt(kWindowKeys[1]);
    if (sizeGiven) return;
    const int w = PlayerPrefs::GetInt(kWindowKeys[2]), h = PlayerPrefs::GetInt(kWindowKeys[3]);
    const int most = engine::Settings::kMaxWindowSide;
    if (w >= 1 && w <= most && h >= 1 && h <= most) wo.width = w, wo.height = h;
}

void RememberPlace(const engine::SdlWindow& window) {
    int place[4] = {};
    if (!window.NormalPlace(place[0], place[1], place[2], place[3])) return;
    for (int i = 0; i < 4; ++i) engine::PlayerPrefs::SetInt(kWindowKeys[i], place[i]);
}

int PlayWindowed(const Options& o) {
    engine::SdlWindow::Options wo;
    if (!SizeOption(o, wo.width, wo.height)) return 2;
    wo.fullscreen = o.fullscreen && !o.windowed;
    PlaceAsLastTime(wo, !o.size.empty());
    std::string error;
    auto open = [&](const std::function<void()>& meanwhile = {}) {
        auto window = engine::SdlWindow::Open(wo, &error, meanwhile);
        if (!window)
            engine::Debug::LogError("cannot open a window: " + error + "; --headless plays without one");
        return window;
    };
    // The window outlives the game's sounds, and they the game: the game quits before its window closes,
    // and the sound device closes after the game has stopped its sounds. Without a device the game plays
    // on silently, on the same clock. The device opens beside the first frames, once the window is up.
    std::unique_ptr<engine::SdlWindow> window;
    struct SilenceAtExit {
        ~SilenceAtExit() { engine::AudioOutput::SetCurrent(nullptr); }
    } silenceAtExit;
    auto startSound = [&o] {
        if (o.mute) return;
        engine::AudioOutput::SetCurrent(std::make_unique<engine::OpeningAudioOutput>([] {
            engine::OpeningAudioOutput::Opened opened;
            opened.output = engine::MixerAudioOutput::Open(&opened.error);
            return opened;
        }));
    };
    if (o.autoplay) {
        if (!(window = open())) return 1;
        startSound();
        for (int loop = 1; loop <= o.loops; ++loop) {
            engine::PlayerPrefs::Close();
            engine::Player player;
            ShowFrameTime(o);
            player.SetRenderer(&window->renderer());
            const int status = Autoplay(o, player, loop, [&](const engine::Ref<game::Autoplay>& bot) {
                WhileTheBotPlays(bot, [&] { window->Frame(player); });
            });
            if (status != 0) return status;
        }
        RememberPlace(*window);
        return 0;
    }
    engine::Player player;
    ShowFrameTime(o);
    player.SetChangeLog(o.logChanges);
    // The scene loads and its pictures are made while the renderer starts; the first frame then only draws.
    auto load = engine::SceneManager::LoadSceneAsync(o.scene);
    if (!(window = open([&] {
              startSound();
              player.Prepare();
          })))
        return 1;
    if (load->failed) return 1;
    player.SetRenderer(&window->renderer());
    window->Frame(player);
    const int status = window->Run(player, o.seconds, o.screenshot);
    RememberPlace(*window);
    return status;
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures and sounds are large blocks that come and go with scenes. glibc would raise its mmap
    // threshold after the first such block is freed and then keep them in the heap, where freed ones stay
    // in the process; mapped each on its own, a freed one goes back to the system at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    Options o;
    CLI::App app{
        "Meadow: a touch game for children of three to six.\n"
        "Saves go to $XDG_DATA_HOME/meadow (~/.local/share/meadow), the log to "
        "$XDG_STATE_HOME/meadow (~/.local/state/meadow)."};
    const std::string play = "Playing", dev = "For developers";
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen")->group(play);
    app.add_flag("--windowed", o.windowed, "Play in a window (wins over --fullscreen)")->group(play);
    app.add_option("--size", o.size, "Window size WxH (default: the last run's, else settings.yaml's)")
        ->group(play);
    app.add_flag("--mute", o.mute, "No sound (the headless run is always silent)")->group(play);
    app.add_option("--user-dir", o.userDir, "Folder for the saves and the log")->group(play);
    app.add_flag("--version", o.version, "Print the version and exit")->group(play);
    app.add_option("--scene", o.scene, "Scene to start with (content/scenes/NAME.yaml)")->group(dev);
    app.add_option("--content", o.content, "Content folder (default: the installed one)")->group(dev);
    app.add_flag("--headless", o.headless, "Run without a window, on a virtual clock")->group(dev);
    app.add_option("--seconds", o.seconds, "Stop after this many seconds")->group(dev);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->group(dev);
    app.add_flag(
           "--autoplay", o.autoplay,
           "Let the bot play the whole game by touch (or the --scene's stages); exit 1 where it is stuck")
        ->group(dev);
    app.add_option("--loops", o.loops, "With --autoplay: play it this many times on the same user folder")
        ->check(CLI::Range(1, 100000))
        ->group(dev);
    app.add_flag("--check", o.check, "Load every content file and print each error")->group(dev);
    app.add_flag("--fps", o.fps, "Show the frame time in the top-left corner")->group(dev);
    app.add_flag("--verbose", o.verbose, "Show every log line, not only warnings and errors")->group(dev);
    app.add_flag("--log-changes", o.logChanges, "Log the boxes each frame draws again (shown with --verbose)")
        ->group(dev);
    CLI11_PARSE(app, argc, argv);

    // The terminal shows what needs a look; the log file has every line.
    engine::Debug::SetEchoLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!o.userDir.empty()) engine::Paths::SetUserData(o.userDir);
    if (!o.content.empty()) engine::Paths::SetContent(o.content);
    if (o.version) {
        std::printf("meadow %s\n", engine::Application::version().c_str());
        return 0;
    }
    game::RegisterTypes();
    if (o.check) {
        engine::Player player;  // registers the engine's types
        return Check();
    }
    engine::LogFile logFile(engine::Paths::Logs() / "meadow.log");
    if (!logFile.isOpen()) engine::Debug::LogWarning(logFile.error());
    if (o.loops != 1 && !o.autoplay)
        engine::Debug::LogWarning("--loops counts only with --autoplay; playing once");
    engine::Debug::Log("Meadow " + engine::Application::version() + ", content from " +
                       engine::Paths::Content().string());
    engine::Paths::MoveOldUserData(engine::Paths::OldUserData());
    // One game per user folder: a second one would store its own progress over the first one's.
    engine::UserFolderLock folderLock(engine::Paths::UserData());
    if (folderLock.heldElsewhere()) {
        std::string line = "Meadow is already running with the saved progress in " +
                           engine::Paths::UserData().string() + "; only one can play at a time";
        engine::Debug::LogError(line);
        if (!o.headless) engine::ShowErrorMessage("Meadow", line);
        return 1;
    }
    if (!folderLock.locked()) engine::Debug::LogWarning(folderLock.error() + "; playing unlocked");
    if (!o.headless) return PlayWindowed(o);
    return PlayHeadless(o);
}
