#pragma once
// The shipped game binary run as a parent would run it, for tests of its command line and exit status.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace test {

/// The game binary ctest names in MEADOW_BIN; none when the suite runs on its own.
inline const char* GameBinary() { return std::getenv("MEADOW_BIN"); }

/// Runs a shell command, its output and errors into `out`; its exit status, or -1 when it did not exit by
/// itself.
inline int RunCommand(const std::string& command, std::string& out) {
    const std::string cmd = command + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    out.clear();
    char buf[512];
    while (fgets(buf, sizeof buf, pipe.get())) out += buf;
    const int status = pclose(pipe.release());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the game binary with `args` (shell words) as RunCommand does.
inline int RunGame(const std::string& args, std::string& out) {
    return RunCommand(std::string(GameBinary()) + " " + args, out);
}

}  // namespace test
