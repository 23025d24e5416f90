// Starts a windowed program on the X display in $DISPLAY and measures it from outside: when its window
// is mapped (the window that stays, not one unmapped again before it showed anything), when its first frame
// shows (something other than black on the window's middle row and column), the CPU it spent until then, its
// CPU while it rests for a while, and its peak and anonymous memory. Prints one line of `name=value` figures;
// the program is then asked to quit (SIGTERM).
//
//   startup_watch [--rest SECONDS] [--settle SECONDS] -- COMMAND [ARG ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User and system CPU seconds of the process so far, all threads.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {  // field 3 is the state
        if (i == 14) utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status in KiB ("VmHWM", "RssAnon"); -1 when missing.
long StatusKiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// Whether any pixel of the image is not black.
bool Lit(XImage* image) {
    if (!image) return false;
    bool lit = false;
    for (int y = 0; y < image->height && !lit; ++y)
        for (int x = 0; x < image->width && !lit; ++x) lit = (XGetPixel(image, x, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return lit;
}

// Whether the window shows something on its middle row or middle column.
bool FrameShown(Display* display, Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable || a.width < 2 ||
        a.height < 2)
        return false;
    return Lit(XGetImage(display, window, 0, a.height / 2, static_cast<unsigned>(a.width), 1, AllPlanes,
                         ZPixmap)) ||
           Lit(XGetImage(display, window, a.width / 2, 0, 1, static_cast<unsigned>(a.height), AllPlanes,
                         ZPixmap));
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // a window that went away while looked at
}  // namespace

int main(int argc, char** argv) {
    double rest = 10, settle = 3;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--rest") == 0 && first + 1 < argc) rest = std::atof(argv[++first]);
        if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) settle = std::atof(argv[++first]);
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--rest SECONDS] [--settle SECONDS] -- COMMAND [ARG ...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_watch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    double mapped = -1, shown = -1, cpuShown = -1;
    Window window = 0;
    while (shown < 0 && Since(start) < 60 && Alive(pid)) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && !window) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(display, e.xmap.window, &a) && a.width >= 100 && a.height >= 100) {
                    window = e.xmap.window;
                    mapped = Since(start);
                }
            } else if ((e.type == UnmapNotify && e.xunmap.window == window) ||
                       (e.type == DestroyNotify && e.xdestroywindow.window == window)) {
                // SDL maps a window and then makes it again for OpenGL: the one that stays is watched.
                window = 0;
                mapped = -1;
            }
        }
        if (window && FrameShown(display, window)) {
            shown = Since(start);
            cpuShown = CpuSeconds(pid);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double restCpu = -1;
    long hwm = -1, anon = -1;
    if (shown >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const double before = CpuSeconds(pid);
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        restCpu = (CpuSeconds(pid) - before) / Since(from) * 100;
        hwm = StatusKiB(pid, "VmHWM");
        anon = StatusKiB(pid, "RssAnon");
    }
    if (shown < 0) {
        const bool ended = !Alive(pid);
        std::fprintf(stderr, "startup_watch: %s before its first frame\n",
                     ended    ? "the program ended"
                     : window ? "its window showed no frame within a minute"
                              : "no window was mapped within a minute");
    }
    std::printf(
        "mapped=%.3f first_frame=%.3f cpu_to_first_frame=%.3f rest_cpu_pct=%.2f vmhwm_kib=%ld "
        "rssanon_kib=%ld\n",
        mapped, shown, cpuShown, restCpu, hwm, anon);
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Alive(pid)) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return shown >= 0 ? 0 : 1;
}
