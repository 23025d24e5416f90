// The engine's folders depend downwards: nothing below the frame loop reaches up into platform/, and the
// services every layer reads (system/) stand on core/ alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kEngineDir = fs::path(MEADOW_FIXTURES_DIR) / ".." / ".." / "engine";

// Every `#include "engine/<folder>/..."` of the files under `folder`, as "file: line".
std::vector<std::string> IncludesInto(const std::string& folder, const std::string& target) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kEngineDir / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include \"engine/" + target + "/", 0) == 0) {
                found.push_back(fs::relative(entry.path(), kEngineDir).string() + ": " + line);
            }
        }
    }
    return found;
}

std::vector<std::string> EngineFolders() {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kEngineDir)) {
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    }
    return folders;
}

TEST(Layering, OnlyPlatformIncludesPlatform) {
    ASSERT_TRUE(fs::is_directory(kEngineDir / "platform"));
    for (const auto& folder : EngineFolders()) {
        if (folder == "platform") continue;
        EXPECT_EQ(IncludesInto(folder, "platform"), std::vector<std::string>{}) << "engine/" << folder;
    }
}

TEST(Layering, SystemStandsOnCoreAlone) {
    for (const auto& folder : EngineFolders()) {
        if (folder == "core" || folder == "system") continue;
        EXPECT_EQ(IncludesInto("system", folder), std::vector<std::string>{}) << "engine/" << folder;
    }
    EXPECT_EQ(IncludesInto("core", "system"), std::vector<std::string>{});
}

// The local stand-ins of device services read settings and paths, nothing above.
TEST(Layering, TheServiceStandInsStandOnSystemAndCore) {
    for (const auto& folder : EngineFolders()) {
        if (folder == "core" || folder == "system" || folder == "sdk") continue;
        EXPECT_EQ(IncludesInto("sdk", folder), std::vector<std::string>{}) << "engine/" << folder;
    }
}

}  // namespace
