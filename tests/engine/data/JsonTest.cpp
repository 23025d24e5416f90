/*
 * Checks the JSON reader and writer through a small record whose Reflect function lists its
 * members. ToJson writes them in that order and refuses text that is not UTF-8. FromJson changes
 * the record only when the whole text reads well, and then members that the text lacks go back to
 * their constructed defaults. Nesting is limited to 256 levels, also within members the record
 * does not know.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/data/Fields.h"
#include "engine/data/Json.h"

using namespace engine;

namespace {
struct Entry {
    int value = 0;
    static void Reflect(Fields<Entry>& f) { f("value", &Entry::value); }
};

struct SaveRecord {
    std::vector<Entry> gold;
    int day = 1;
    float volume = 0.5f;
    bool sound = true;
    std::string name = "meadow";
    // The calls here set both the key names and the order of the output, so reordering them
    // changes the expected text below.
    static void Reflect(Fields<SaveRecord>& f) {
        f("gold", &SaveRecord::gold);
        f("day", &SaveRecord::day);
        f("volume", &SaveRecord::volume);
        f("sound", &SaveRecord::sound);
        f("name", &SaveRecord::name);
    }
};

TEST(Json, WritesMembersInDeclaredOrder) {
    SaveRecord r;
    r.gold = {{5}, {7}};
    // The float must come out as 0.1; widened to a double first, it would print as
    // 0.10000000149011612.
    r.volume = 0.1f;
    EXPECT_EQ(ToJson(r),
              R"({"gold":[{"value":5},{"value":7}],"day":1,"volume":0.1,"sound":true,"name":"meadow"})");
}

TEST(Json, MissingMembersTakeTheConstructedDefaultsAndUnknownOnesAreIgnored) {
    SaveRecord r;
    // These members are moved off their defaults and left out of the text, so the read must reset
    // them.
    r.gold = {{4}};
    r.volume = 0.9f;
    r.sound = false;
    ASSERT_TRUE(FromJson(R"({"day":3,"extra":{"x":[1]},"name":"a \"b\" é"})", r));
    EXPECT_EQ(r.day, 3);
    EXPECT_EQ(r.name, "a \"b\" é");
    EXPECT_FLOAT_EQ(r.volume, 0.5f) << "not the value held before the read";
    EXPECT_TRUE(r.sound);
    EXPECT_TRUE(r.gold.empty());
}

TEST(Json, RoundTripsWhatItWrites) {
    SaveRecord r;
    r.gold = {{-3}};
    r.day = 42;
    // A third has no exact binary form, so the exact comparison below passes only if enough digits
    // are written.
    r.volume = 1.0f / 3;
    r.sound = false;
    SaveRecord back;
    ASSERT_TRUE(FromJson(ToJson(r).value(), back));
    EXPECT_EQ(back.gold[0].value, -3);
    EXPECT_EQ(back.day, 42);
    EXPECT_EQ(back.volume, r.volume);
    EXPECT_FALSE(back.sound);
}

TEST(Json, BadInputFailsAndLeavesTheRecordAsItWas) {
    // The last case begins with a valid day of 1 and fails at sound. The record must still hold 9
    // afterwards, so members read before the error may not leak into it.
    const char* cases[] = {"not json", "[1,2]", R"({"day":"three"})", R"({"gold":[{"value":1.5}]})",
                           R"({"day":1,"sound":1.5})"};
    for (const char* text : cases) {
        SaveRecord r;
        r.day = 9;
        std::string error;
        EXPECT_FALSE(FromJson(text, r, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(r.day, 9) << text;
    }
}

TEST(Json, OnlyUtf8TextIsWritten) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"House", true},
        {"é ü", true},
        {"\xE2\x82\xAC", true},            // U+20AC
        {"\xF0\x9F\x8C\xBB", true},        // U+1F33B
        {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF
        {"Garden\xFF", false},             // no lead byte
        {"\x80", false},                   // a lone continuation
        {"\xC3", false},                   // cut short
        {"\xE2\x82", false},               // cut short
        {"\xC0\xAF", false},               // overlong "/"
        {"\xE0\x80\xAF", false},           // overlong "/"
        {"\xED\xA0\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", false},       // past U+10FFFF
        {"\xC3\xA9\xE9t\xC3\xA9", false},  // Latin-1 "é" between UTF-8 ones
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(IsUtf8(c.text), c.utf8);
        SaveRecord r;
        r.name = c.text;
        std::string error;
        // Declared outside the macro because the assignment happens inside EXPECT_NO_THROW and the
        // result is needed afterwards.
        std::optional<std::string> json;
        EXPECT_NO_THROW(json = ToJson(r, &error));
        EXPECT_EQ(json.has_value(), c.utf8);
        // The error is set exactly when no text is returned.
        EXPECT_EQ(error.empty(), c.utf8);
        SaveRecord back;
        if (json) {
            // Text that was written must also read back byte for byte.
            EXPECT_TRUE(FromJson(*json, back) && back.name == c.text);
        }
    }
}

// Repeats open and close the same number of times around inner: "[", "" and "]" at depth 2 give
// "[[]]".
std::string Nest(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

TEST(Json, NestingPastTheLimitIsRefusedWithItsLine) {
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"26 kB of lists", Nest("[", "", "]", 13000), "line 1: nested deeper than 256 levels"},
        {"objects in a member the record does not know",
         R"({"day":2,"extra":)" + Nest(R"({"a":)", "1", "}", 5000) + "}",
         "line 1: nested deeper than 256 levels"},
        {"on a later line", "{\n\"day\": 2,\n\"extra\":\n" + Nest("[", "", "]", 300) + "}",
         "line 4: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRecord r;
        std::string error;
        EXPECT_FALSE(FromJson(c.text, r, &error));
        EXPECT_EQ(error, c.error);
        // Two of the texts give day as 2 before the nesting fails, yet the record keeps its
        // default of 1.
        EXPECT_EQ(r.day, 1);
    }
}

TEST(Json, NestingUpToTheLimitReads) {
    SaveRecord r;
    std::string error;
    // The record itself is the first level.
    EXPECT_TRUE(FromJson(R"({"day":2,"extra":)" + Nest("[", "", "]", 255) + "}", r, &error)) << error;
    EXPECT_EQ(r.day, 2);
    // Brackets inside text are no nesting.
    EXPECT_TRUE(FromJson(R"({"name":")" + std::string(300, '[') + R"(\"{"})", r, &error)) << error;
    // The escaped quote does not end the text, so the brace after it is still part of the name and
    // opens no level.
    EXPECT_EQ(r.name, std::string(300, '[') + "\"{");
}
// A record of very many keys (damaged or hostile) reads in one pass; a repeated key takes its last value.
TEST(Json, ManyKeysReadInTextOrderAndTheLastOfARepeatedKeyCounts) {
    // The text names day first and last, with 100000 other keys between, so the last value has to
    // win over the first.
    std::string text = R"({"day":2,"name":"a",)";
    for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("volume":0.25,"day":5})";
    Node n;
    std::string error;
    ASSERT_TRUE(ParseJson(text, n, error)) << error;
    // Both day entries are kept as members: day, name, 100000 keys, volume and day again make
    // 100004. That puts k0 at index 2 and k99999 at 100001.
    ASSERT_EQ(n.members.size(), 100004u);
    EXPECT_EQ(n.members[2].first, "k0");
    EXPECT_EQ(n.members[100001].second.scalar, "99999");
    SaveRecord r;
    ASSERT_TRUE(FromJson(text, r, &error)) << error;
    // Choosing among repeated keys happens when the record is filled, since the parsed node still
    // holds both.
    EXPECT_EQ(r.day, 5);
    EXPECT_FLOAT_EQ(r.volume, 0.25f);
}

}  // namespace
