// Frame times of a scene in a real window, at the game's own pace, as percentiles: the time from one frame
// to the next (what the frame-time read-out shows), the main thread's CPU time per frame, and a frame's work
// (its time less the frame cap's sleep; waits for the GPU count as work).
//   play_timing SCENE [--driver software|opengl] [--seconds S] [--warmup S] [--size WxH]
//               [--play still|bot|glide|drag:X0,Y0,X1,Y1,...]
// still: the scene left alone; bot: the bot plays the scene's stages; glide: the lobby glides from arrow to
// arrow; drag: a finger pressed at the first point (screen pixels from the top left) moving to the second,
// then back and forth along the others, 0.6 s a leg, as a child brushing. With PLAY_TIMING_EACH set, each
// frame's work goes to stderr as well.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/system/Application.h"
#include "engine/system/Screen.h"
#include "game/GameTypes.h"
#include "game/autoplay/Autoplay.h"
#include "game/ui/UILobby.h"

using namespace engine;

namespace {
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double g_slept = 0;  // seconds the frame cap has slept so far
}  // namespace

// The engine's frame cap sleeps: counted here, so a frame's own work is its time less the sleep.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
    using Sleep = int (*)(clockid_t, int, const timespec*, timespec*);
    static const auto real = reinterpret_cast<Sleep>(dlsym(RTLD_NEXT, "clock_nanosleep"));
    const double before = WallSeconds();
    const int result = real(clock, flags, request, remain);
    g_slept += WallSeconds() - before;
    return result;
}

extern "C" int nanosleep(const timespec* request, timespec* remain) {
    return clock_nanosleep(CLOCK_REALTIME, 0, request, remain);
}

extern "C" void SDL_Delay(Uint32 ms) {
    const timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    nanosleep(&request, nullptr);
}

namespace {
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(std::min<double>(static_cast<double>(v.size() - 1),
                                                        std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[i];
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s SCENE [--driver D] [--seconds S] [--warmup S] [--size WxH] [--play P]\n",
                     argv[0]);
        return 2;
    }
    std::string scene = argv[1], play = "still";
    SdlWindow::Options wo;
    wo.width = 1280, wo.height = 720;
    double seconds = 8, warmup = 3;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--driver")
            wo.renderDriver = value;
        else if (key == "--seconds")
            seconds = std::atof(value.c_str());
        else if (key == "--warmup")
            warmup = std::atof(value.c_str());
        else if (key == "--play")
            play = value;
        else if (key == "--size")
            std::sscanf(value.c_str(), "%dx%d", &wo.width, &wo.height);
    }
    game::RegisterTypes();
    std::string error;
    auto window = SdlWindow::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Player player;
    player.SetRenderer(&window->renderer());
    auto load = SceneManager::LoadSceneAsync(scene);
    window->Frame(player);
    if (load->failed) return 1;
    if (play == "bot") game::Autoplay::Begin();
    std::vector<Vector2> path;  // drag: the points, from the top left
    if (play.rfind("drag:", 0) == 0) {
        float px = 0, py = 0;
        int used = 0;
        for (const char* at = play.c_str() + 5; std::sscanf(at, "%f,%f%n", &px, &py, &used) == 2;
             at += used) {
            path.push_back({px, py});
            if (at[used] == ',') ++used;
        }
    }
    const bool drag = path.size() >= 2;
    std::vector<double> intervals, cpu, work;
    int drawn = 0;
    bool pressed = false;
    double pressedAt = 0;
    const double start = WallSeconds();
    double last = start, lastCpu = ThreadSeconds();
    while (!Application::isQuitting()) {
        const double now = WallSeconds(), t = now - start;
        if (t > warmup + seconds) break;
        if (drag && t > warmup - 1) {
            // From the first point to the second, then back and forth along the others, 0.6 s a leg.
            if (!pressed) pressedAt = t;
            const double legs = (t - pressedAt) / 0.6;
            const auto leg = static_cast<size_t>(legs);
            const auto k = static_cast<float>(legs - static_cast<double>(leg));
            const size_t last = path.size() - 1, span = std::max<size_t>(1, last - 1);
            auto point = [&](size_t i) {  // the i-th point passed, ping-ponging between 1 and last
                if (i == 0) return path[0];
                const size_t j = (i - 1) % (2 * span);
                return path[1 + (j <= span ? j : 2 * span - j)];
            };
            const Vector2 from = point(leg), to = point(leg + 1);
            const auto h = static_cast<float>(Screen::height());
            const Vector2 at{from.x + (to.x - from.x) * k, h - (from.y + (to.y - from.y) * k)};
            pressed ? player.MoveTo(at) : player.Press(at);
            pressed = true;
        }
        if (play == "glide") {
            auto lobbies = FindObjectsOfType<game::UILobby>();
            if (!lobbies.empty() && !lobbies.front()->scrollCo) {
                game::UILobby* lobby = lobbies.front();
                const float at = lobby->scroll->horizontalNormalizedPosition();
                at >= 0.99f ? lobby->OnLeft() : lobby->OnRight();
            }
        }
        const double slept = g_slept;
        window->Frame(player);
        const double after = WallSeconds(), afterCpu = ThreadSeconds();
        if (t >= warmup) {
            intervals.push_back((after - last) * 1000);
            work.push_back((after - now - (g_slept - slept)) * 1000);
            if (std::getenv("PLAY_TIMING_EACH")) std::fprintf(stderr, "work %.1f\n", work.back());
            cpu.push_back((afterCpu - lastCpu) * 1000);
            drawn += player.drewLastFrame() ? 1 : 0;
        }
        last = after;
        lastCpu = afterCpu;
    }
    double total = 0;
    for (double v : intervals) total += v;
    const double fps = total > 0 ? 1000.0 * static_cast<double>(intervals.size()) / total : 0;
    std::printf(
        "%-12s %-8s %-6s fps %5.1f  frame ms p50 %5.1f p90 %5.1f p99 %5.1f max %5.1f  cpu ms p50 %5.1f "
        "p99 %5.1f  work ms p50 %5.1f p99 %5.1f max %5.1f  drawn %d/%zu  %s\n",
        scene.c_str(), window->renderer().driverName().c_str(), play.substr(0, 6).c_str(), fps,
        Percentile(intervals, 0.5), Percentile(intervals, 0.9), Percentile(intervals, 0.99),
        Percentile(intervals, 1), Percentile(cpu, 0.5), Percentile(cpu, 0.99), Percentile(work, 0.5),
        Percentile(work, 0.99), Percentile(work, 1), drawn, intervals.size(), play.c_str());
    return 0;
}
