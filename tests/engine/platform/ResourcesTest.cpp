/*
 * Checks how Resources turns a bare name into a sprite: it finds the file under resources/, caches
 * the result, and on failure returns null and logs what it tried. Both caches outlast a single
 * test, so teardown empties them and each test loads afresh.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

class ResourcesTest : public testing::Test {
  protected:
    void TearDown() override {
        Resources::ClearCache();
        Sprite::ClearCache();
    }
};

TEST_F(ResourcesTest, LoadsBySvgThenPng) {
    struct Case {
        const char* name;
        const char* file;
        Vector2 size;
    };
    for (Case c : {Case{"Test/star", "resources/Test/star.svg", {64, 48}},
                   Case{"Test/dot", "resources/Test/dot.svg", {32, 32}}}) {
        auto sprite = Resources::Load<Sprite>(c.name);
        ASSERT_TRUE(sprite) << c.name;
        EXPECT_EQ(sprite->path, c.file);
        EXPECT_EQ(sprite->rect.size(), c.size);
        // A second load returns the same pointer, not an equal copy.
        EXPECT_EQ(Resources::Load<Sprite>(c.name), sprite);
    }
}

TEST_F(ResourcesTest, MissingGivesNullAndALine) {
    LogCapture capture;
    EXPECT_EQ(Resources::Load<Sprite>("Test/nothing_here"), nullptr);
    EXPECT_TRUE(capture.Contains("Test/nothing_here"));
    // The line names the png path, so the lookup got as far as that candidate before giving up.
    EXPECT_TRUE(capture.Contains("resources/Test/nothing_here.png"));
}

}  // namespace
}  // namespace engine
