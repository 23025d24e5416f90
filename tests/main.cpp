#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; echo only when asked.
    engine::Debug::SetEcho(std::getenv("MEADOW_LOG_ECHO") != nullptr);
    return RUN_ALL_TESTS();
}
