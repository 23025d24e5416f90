#pragma once
// A fresh, empty folder per test, named after the process and the running test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test {

inline std::filesystem::path FreshTempDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace test
