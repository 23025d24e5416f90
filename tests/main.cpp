#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Debug.h"

// Under the leak checker: D-Bus, which SDL's X11 driver starts, keeps buffers past SDL_Quit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echo only when asked.
    engine::Debug::SetEcho(std::getenv("MEADOW_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
