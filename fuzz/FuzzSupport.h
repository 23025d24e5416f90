#pragma once
// What the harnesses share: a quiet log, a scratch folder for readers that take files, and a check that
// aborts (so libFuzzer keeps the input) when a reader breaks a promise it makes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"

namespace fuzz {

/// MEADOW_FUZZ_LOG=1: the log and the readers' errors are shown, to see what a reader made of one input.
inline bool Verbose() {
    const char* log = std::getenv("MEADOW_FUZZ_LOG");
    return log && *log == '1';
}

/// Readers log every refusal; at thousands of inputs a second that is only noise.
inline void Quiet() { engine::Debug::SetEcho(Verbose()); }

/// A fresh folder of this process under the temporary folder, removed when the process ends.
inline std::filesystem::path ScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    static fs::path dir;
    dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
    return dir;
}

/// `dst` as a real folder holding a link to each entry of `src`, so files can be added beside them.
inline void MirrorInto(const std::filesystem::path& src, const std::filesystem::path& dst) {
    namespace fs = std::filesystem;
    fs::create_directories(dst);
    for (const auto& entry : fs::directory_iterator(src)) {
        fs::path link = dst / entry.path().filename();
        if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(fs::absolute(entry.path()), link);
    }
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

/// A broken promise: reported and aborted, so the input is kept as a crash.
[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Broken(#cond, __FILE__, __LINE__))
