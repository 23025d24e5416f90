// The game: parses the command line, then plays the start scene headless or in a window.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContentCheck.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"

namespace {
struct Options {
    std::string scene = "demo";  // until the game's own start-up scene lands
    std::string userDir;
    std::string content;
    std::string size = "1280x720";
    bool headless = false;
    bool windowed = false;
    bool mute = false;
    bool autoplay = false;
    bool check = false;
    float seconds = 0;
    std::string screenshot;
};

int Check() {
    auto errors = engine::ContentCheck::Run();
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("%s: %zu error%s\n", engine::Paths::Content().c_str(), errors.size(),
                errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 1;
}

int PlayHeadless(const Options& o) {
    engine::Player player;
    auto load = engine::SceneManager::LoadSceneAsync(o.scene);
    player.Step();
    if (load->failed) return 1;
    float seconds = o.seconds > 0 ? o.seconds : 3;
    int frames = static_cast<int>(std::lround(seconds / player.frameTime()));
    for (int i = 0; i < frames && !engine::Application::isQuitting(); ++i) player.Step();
    engine::Debug::Log("played " + o.scene + " for " + std::to_string(frames) + " frames");
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Meadow: a touch game for children of three to six"};
    app.add_option("--scene", o.scene, "Scene to start with (content/scenes/NAME.yaml)");
    app.add_option("--user-dir", o.userDir, "Folder for saved preferences");
    app.add_option("--content", o.content, "Content folder (default: the one built in)");
    app.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
    app.add_option("--seconds", o.seconds, "Stop after this many seconds");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with the window backend)");
    app.add_flag("--windowed", o.windowed, "Play in a window rather than full screen");
    app.add_option("--size", o.size, "Window size WxH");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play by touch");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag("--check", o.check, "Load every content file and print each error");
    CLI11_PARSE(app, argc, argv);

    if (!o.userDir.empty()) engine::Paths::SetUserData(o.userDir);
    if (!o.content.empty()) engine::Paths::SetContent(o.content);
    game::RegisterTypes();
    if (o.check) {
        engine::Player player;  // registers the engine's types
        return Check();
    }
    if (!o.headless) engine::Debug::LogWarning("no window backend in this build yet: playing headless");
    return PlayHeadless(o);
}
