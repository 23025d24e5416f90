/*
 * Checks the limits and the alias rules of ParseYamlText. Small builders make inputs that are very
 * deep, very wide or that grow through aliases, and the tests compare the returned error and line
 * or walk the resulting Node tree. The limits count what the text expands to, not only what is
 * written.
 */
#include "engine/core/Yaml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing::HasSubstr;

namespace {
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Maps nested by indentation, one level per line: "a:\n  a:\n    a: 1\n".
std::string BlockMaps(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i)
        out += std::string(static_cast<size_t>(i) * 2, ' ') + (i + 1 < depth ? "a:\n" : "a: 1\n");
    return out;
}

// Nine lists of nine aliases of the list before: 9^9 values from a few hundred bytes.
std::string Laughs() {
    std::string out = "a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    for (char c = 'b'; c <= 'j'; ++c) {
        out += std::string(1, c) + ": &" + c + " [";
        for (int k = 0; k < 9; ++k) out += std::string(k ? ", *" : "*") + static_cast<char>(c - 1);
        out += "]\n";
    }
    return out;
}

struct Refused {
    const char* name;
    std::string text;
    int line;
    const char* error;
};

TEST(Yaml, RefusesWhatWouldNotFitWithItsLine) {
    const std::string bigText(1 << 20, 'x');
    const Refused cases[] = {
        {"flow lists 100000 deep", Repeat("[", 100000) + Repeat("]", 100000), 1,
         "nested deeper than 256 levels"},
        {"flow maps 100000 deep", Repeat("{a: ", 100000) + "1" + Repeat("}", 100000), 1,
         "nested deeper than 256 levels"},
        {"block lists 100000 deep on one line", Repeat("- ", 100000) + "x\n", 1,
         "nested deeper than 256 levels"},
        {"block maps one level a line", BlockMaps(300), 257, "nested deeper than 256 levels"},
        {"an alias carries its depth",
         "deep: &deep " + Repeat("[", 200) + Repeat("]", 200) + "\nuse:\n  " + Repeat("[", 60) + "*deep" +
             Repeat("]", 60) + "\n",
         3, "nested deeper than 256 levels"},
        {"a billion laughs", Laughs(), 6, "more than 250000 values with aliases expanded"},
        {"a long text aliased many times", "a: &a " + bigText + "\nb: [" + Repeat("*a, ", 40) + "*a]\n", 2,
         "more than 16 MB of text with aliases expanded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node out;
        std::string error;
        // Starts at 0, which no case expects, so a parser that leaves the line unset fails the
        // check below.
        int line = 0;
        EXPECT_FALSE(ParseYamlText(c.text, out, error, &line));
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(line, c.line);
    }
}

TEST(Yaml, ReadsNestingUpToTheLimit) {
    Node out;
    std::string error;
    // 255 brackets around "[7]" make 256 lists, the deepest nesting that is still accepted.
    ASSERT_TRUE(ParseYamlText(Repeat("[", 255) + "[7]" + Repeat("]", 255), out, error)) << error;
    const Node* n = &out;
    // Each step enters the only item of a list, so after 256 steps n stands on the scalar itself.
    for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(n->IsSequence());
        ASSERT_EQ(n->items.size(), 1u);
        n = &n->items[0];
    }
    EXPECT_EQ(n->scalar, "7");
    ASSERT_TRUE(ParseYamlText(BlockMaps(256), out, error)) << error;
}

TEST(Yaml, AnAliasCopiesItsAnchorAtTheAliasLine) {
    Node out;
    std::string error;
    ASSERT_TRUE(
        ParseYamlText("star: &star {size: 2, tint: [1, 0, 0]}\n"
                      "name: &name Sun\n"
                      "sky:\n"
                      "  - *star\n"
                      "  - [*name, *star]\n"
                      "name2: &name Moon\n"
                      "last: *name\n",
                      out, error))
        << error;
    const Node& sky = *out.Get("sky");
    ASSERT_EQ(sky.items.size(), 2u);
    EXPECT_EQ(sky.items[0].line, 4);
    EXPECT_EQ(sky.items[0].Get("size")->scalar, "2");
    EXPECT_EQ(sky.items[0].Get("tint")->items.size(), 3u);
    // This alias comes before the second &name, so it still reads the earlier value.
    EXPECT_EQ(sky.items[1].items[0].scalar, "Sun");
    EXPECT_EQ(sky.items[1].items[1].Get("size")->scalar, "2");
    EXPECT_EQ(out.Get("last")->scalar, "Moon") << "an anchor written again names the later value";
}

TEST(Yaml, AKeyWrittenTwiceInAMapOf100000KeysIsNamed) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "k" + std::to_string(i) + ": " + std::to_string(i) + "\n";
    Node out;
    std::string error;
    ASSERT_TRUE(ParseYamlText(text, out, error)) << error;
    EXPECT_EQ(out.members.size(), 100000u);
    EXPECT_EQ(out.members.back().second.scalar, "99999");

    int line = 0;
    EXPECT_FALSE(ParseYamlText(text + "k0: again\n", out, error, &line));
    EXPECT_EQ(error, "the key \"k0\" is written twice");
    EXPECT_EQ(line, 100001);
}
}  // namespace
