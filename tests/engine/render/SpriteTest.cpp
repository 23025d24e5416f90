/*
 * Checks how a sprite learns its natural size from SVG text or a PNG header, and which files are
 * refused. The first test calls the SVG size reader directly; the others write small files into a
 * temporary content folder and load them by relative path. Loaded sprites are cached in static
 * state, so the fixture clears the cache and the content path after each test.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/system/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(SpriteSize, FromSvgText) {
    struct Case {
        const char* svg;
        bool ok;
        Vector2 size;
    };
    // With one side given, the other follows the viewBox's aspect: width 200 with a 100 × 50 box
    // gives height 200 × 50 / 100 = 100. Percentages fall back to the viewBox, and an inch is 96
    // pixels. A tag inside a comment, a stroke-width or a child's width must not be mistaken for
    // the size.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"></svg>)", true, {64, 48}},
        {R"(<svg width='20px' height='10px'/>)", true, {20, 10}},
        {R"(<?xml version="1.0"?><!-- <svgx> --><svg viewBox="0 0 120 80"></svg>)", true, {120, 80}},
        {R"(<svg viewBox="0,0,100,50" width="200"></svg>)", true, {200, 100}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 40"></svg>)", true, {30, 40}},
        {R"(<svg width="1in" height="0.5in"></svg>)", true, {96, 48}},
        {R"(<svg stroke-width="3"><rect width="5" height="5"/></svg>)", false, {}},
        {R"(<html></html>)", false, {}},
    };
    for (const Case& c : cases) {
        Vector2 size;
        ASSERT_EQ(Sprite::ReadSvgSize(c.svg, size), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.svg;
        }
    }
}

class SpriteTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        m_dir = fs::temp_directory_path() / ("meadow-sprite-" + std::to_string(getpid()));
        fs::create_directories(m_dir / "art");
        Paths::SetContent(m_dir);
    }
    void TearDown() override {
        Sprite::ClearCache();
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a Load follows.
        std::ofstream(m_dir / relative, std::ios::binary) << bytes;
    }
    fs::path m_dir;
};

TEST_F(SpriteTest, LoadsTheNaturalSizeAndCaches) {
    Write("art/leaf.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="100"/>)");
    std::string error;
    auto sprite = Sprite::Load("art/leaf.svg", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->name, "leaf");
    EXPECT_EQ(sprite->path, "art/leaf.svg");
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 250, 100}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
    // 100 pixels make one world unit, so 250 × 100 becomes 2.5 × 1.
    EXPECT_EQ(sprite->worldSize(), (Vector2{2.5f, 1.f}));
    // Compares pointers: the second Load hands out the same object.
    EXPECT_EQ(Sprite::Load("art/leaf.svg", nullptr), sprite);
}

TEST_F(SpriteTest, ReadsThePngHeader) {
    // The length is passed because the header contains zero bytes, at which a plain C string would
    // end. No image data follows, so the size has to come from the header alone.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x50\x08\x06\0\0\0", 29);
    Write("art/sun.png", png);
    auto sprite = Sprite::Load("art/sun.png", nullptr);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect.size(), (Vector2{300, 80}));
}

TEST_F(SpriteTest, ASidePastAnyScreenIsRefused) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\xff\xff\xff\xff\0\0\0\x50\x08\x06\0\0\0", 29);
    // The side may be computed rather than written: in the thin case the height is 10 × 1 / 1e-30
    // = 1e+31. NaN needs its own case since every ordered comparison with it is false, so a bare
    // "greater than 8192" would let it through.
    const struct {
        const char* path;
        std::string bytes;
        const char* side;
    } cases[] = {
        {"art/wide.svg", R"(<svg width="100000" height="10"/>)", "100000"},
        {"art/nan.svg", R"(<svg width="nan" height="10"/>)", "nan"},
        {"art/thin.svg", R"(<svg width="10" viewBox="0 0 1e-30 1"/>)", "1e+31"},
        {"art/huge.png", png, "4.29497e+09"},
    };
    for (const auto& c : cases) {
        Write(c.path, c.bytes);
        std::string error;
        EXPECT_EQ(Sprite::Load(c.path, &error), nullptr) << c.path;
        EXPECT_EQ(error, std::string(c.path) + ": a side of " + c.side + " pixels (at most 8192)");
    }
}

TEST_F(SpriteTest, FailuresNameThePath) {
    Write("art/notes.txt", "hello");
    Write("art/broken.png", "not a png at all, just text");
    Write("art/blank.svg", "<svg></svg>");
    for (const char* path :
         {"art/missing.svg", "art/notes.txt", "art/broken.png", "art/blank.svg", "../escape.svg"}) {
        std::string error;
        EXPECT_EQ(Sprite::Load(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
