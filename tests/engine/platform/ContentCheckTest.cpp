#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/platform/ContentCheck.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "game/GameTypes.h"

using namespace engine;
using testing::HasSubstr;

namespace {
TEST(ContentCheck, ListsEveryErrorOfEveryKindOfFile) {
    Player player;
    Paths::SetContent(MEADOW_FIXTURES_DIR "/broken_content");
    auto errors = ContentCheck::Run();
    Paths::SetContent("");
    ASSERT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("scenes/bad.yaml:4: /A: Holdr: unknown component Holdr"));
    EXPECT_THAT(errors[1], HasSubstr("prefabs/bad.yaml:2: /P: active: expected true or false"));
    EXPECT_THAT(errors[2], HasSubstr("clips/bad.yaml:2"));
    EXPECT_THAT(errors[3], HasSubstr("materials/bad.yaml:1"));
}

TEST(ContentCheck, TheShippedContentIsClean) {
    Player player;
    game::RegisterTypes();  // the shipped scenes use the game's components
    EXPECT_EQ(ContentCheck::Run(), std::vector<std::string>{});
}

// The game's --check prints each error and fails.
TEST(ContentCheck, CommandLinePrintsErrorsAndFails) {
    const char* bin = std::getenv("MEADOW_BIN");
    if (!bin) GTEST_SKIP() << "run through ctest, which names the game binary";
    std::string cmd =
        std::string(bin) + " --check --content " MEADOW_FIXTURES_DIR "/broken_content 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe.get())) out += buf;
    int status = pclose(pipe.release());
    EXPECT_THAT(out, HasSubstr("scenes/bad.yaml:4: /A: Holdr: unknown component Holdr"));
    EXPECT_THAT(out, HasSubstr("4 errors"));
    EXPECT_NE(status, 0);
}
}  // namespace
