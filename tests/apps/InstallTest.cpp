// The game as a parent installs it: `cmake --install` into a fresh prefix, the installed program run from
// outside the source tree on the content installed beside it, and the desktop entry and AppStream
// metainfo passing the system's validators.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunGame.h"

namespace {
namespace fs = std::filesystem;

bool HasTool(const std::string& tool) {
    std::string out;
    return test::RunCommand("command -v " + tool, out) == 0;
}

class Installed : public testing::Test {
  protected:
    // One install for the suite: it copies the whole content.
    static void SetUpTestSuite() {
        s_prefix = fs::temp_directory_path() / ("meadow-install-" + std::to_string(getpid()));
        fs::remove_all(s_prefix);
        s_status = test::RunCommand(std::string("'") + MEADOW_CMAKE + "' --install '" + MEADOW_BINARY_DIR +
                                        "' --prefix '" + s_prefix.string() + "'",
                                    s_out);
    }
    static void TearDownTestSuite() { fs::remove_all(s_prefix); }
    void SetUp() override { ASSERT_EQ(s_status, 0) << s_out; }

    static inline fs::path s_prefix;
    static inline int s_status = -1;
    static inline std::string s_out;
};

TEST_F(Installed, PutsEachFileWhereTheSystemKeepsIt) {
    for (const char* file : {"bin/meadow", "share/meadow/settings.yaml", "share/meadow/scenes/intro.yaml",
                             "share/applications/org.meadow.Meadow.desktop",
                             "share/icons/hicolor/scalable/apps/org.meadow.Meadow.svg",
                             "share/metainfo/org.meadow.Meadow.metainfo.xml", "share/man/man6/meadow.6"}) {
        EXPECT_TRUE(fs::is_regular_file(s_prefix / file)) << file;
    }
}

// Run from elsewhere, with no content folder named: the program reads the content beside it.
TEST_F(Installed, RunsOnTheContentBesideItFromOutsideTheSourceTree) {
    const fs::path user = s_prefix / "user";
    std::string out;
    EXPECT_EQ(test::RunCommand("cd '" + s_prefix.string() +
                                   "' && env -u MEADOW_CONTENT_DIR ./bin/meadow --headless --seconds 1 "
                                   "--verbose --user-dir '" +
                                   user.string() + "'",
                               out),
              0)
        << out;
    EXPECT_THAT(out, testing::HasSubstr("content from " + (s_prefix / "share" / "meadow").string()));
    EXPECT_THAT(out, testing::HasSubstr("played intro for 60 frames"));
}

TEST_F(Installed, DesktopEntryPassesItsValidator) {
    if (!HasTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    std::string out;
    EXPECT_EQ(test::RunCommand("desktop-file-validate '" +
                                   (s_prefix / "share/applications/org.meadow.Meadow.desktop").string() + "'",
                               out),
              0)
        << out;
}

TEST_F(Installed, MetainfoPassesItsValidator) {
    if (!HasTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    std::string out;
    EXPECT_EQ(
        test::RunCommand("appstreamcli validate --no-net '" +
                             (s_prefix / "share/metainfo/org.meadow.Meadow.metainfo.xml").string() + "'",
                         out),
        0)
        << out;
}

}  // namespace
