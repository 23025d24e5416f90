/*
 * Checks the table reader at three depths: ParseData on text in memory, GetFileEncoding on raw
 * bytes, and ReadNew on files, where decoding, parsing, logging and delivery work together. The
 * file tests share a fixture that points the content folder at a temporary one, writes a table
 * there and collects what the callback receives. On the headless platform the callback has run by
 * the time ReadNew returns; on Android it runs during a later frame, so that test has to step the
 * player first.
 */
#include "game/data/CSVReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "support/TempDir.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using Rows = CSVReader::Rows;
using namespace std::string_literals;

// The literals in the rows carry the expected type: 7 is an int, 1.5f a float, and the s suffix
// makes a std::string instead of a character pointer.
struct ParseCase {
    const char* name;
    std::string text;
    Rows rows;
};

TEST(CSVReader, ParseDataSplitsCleansAndTypesFields) {
    // A whole number within int range becomes an int: 2147483647 stays one, and 2147483648, one
    // higher, turns into a float. A group comma also makes a float, so a quoted 1,000 gives
    // 1000.f. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal. Quotes and spaces are cleaned from number fields but stay in header cells.
    const ParseCase cases[] = {
        {"a header and a final line break", "a,b\n", {}},
        {"one line without a line break", "a,b", {}},
        {"one row", "a,b\n1,x\n", {{{"a", 1}, {"b", "x"s}}}},
        {"CR LF", "a\r\n1\r\n2", {{{"a", 1}}, {{"a", 2}}}},
        {"LF CR", "a\n\r1\n\r2", {{{"a", 1}}, {{"a", 2}}}},
        {"LF", "a\n1\n2", {{{"a", 1}}, {{"a", 2}}}},
        {"CR", "a\r1\r2", {{{"a", 1}}, {{"a", 2}}}},
        {"CR LF CR LF is an empty line, which ends the table", "a\r\n1\r\n\r\n2", {{{"a", 1}}}},
        {"an empty first field ends the table", "a,b\n1,x\n,y\n3,z\n", {{{"a", 1}, {"b", "x"s}}}},
        {"white space around an integer, text keeps it", "a,b\n 50 , x \n", {{{"a", 50}, {"b", " x "s}}}},
        {"a comma inside quotes", "a,b\n\"x,y\",2\n", {{{"a", "x,y"s}, {"b", 2}}}},
        {"doubled quotes inside stay doubled",
         "a,b\n\"say \"\"hi\"\" now\",1\n",
         {{{"a", "say \"\"hi\"\" now"s}, {"b", 1}}}},
        {"backslash n is a line break, other backslashes go",
         "a,b\nx\\ny,c:\\dir\\\n",
         {{{"a", "x\ny"s}, {"b", "c:dir"s}}}},
        {"integers, floats and text",
         "i,f,e,big,max,min,neg,plus,group,text\n007,1.5,1e3,2147483648,2147483647,-2147483648,-12,+3,\"1,"
         "000\",1.5x\n",
         {{{"i", 7},
           {"f", 1.5f},
           {"e", 1000.f},
           {"big", 2147483648.f},
           {"max", 2147483647},
           {"min", -2147483647 - 1},
           {"neg", -12},
           {"plus", 3},
           {"group", 1000.f},
           {"text", "1.5x"s}}}},
        {"a repeated column keeps the later value", "a,a\n1,2\n", {{{"a", 2}}}},
        {"header cells stay as written",
         "Day, RewardGold,\"q\"\n1,5,6\n",
         {{{"Day", 1}, {" RewardGold", 5}, {"\"q\"", 6}}}},
        {"missing fields are left out, surplus ones dropped",
         "a,b,c\n1,2\n3,4,5,6\n",
         {{{"a", 1}, {"b", 2}}, {{"a", 3}, {"b", 4}, {"c", 5}}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVReader::ParseData(c.text), c.rows);
    }
}

// A device whose decimal separator is a comma reads the tables as every other device does.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(CSVReader, NumbersReadTheSameUnderACommaDecimalLocale) {
    // The C++ global locale and the C locale are set separately, since streams follow the first
    // and functions such as strtof the second. The locale object owns the facet made with new and
    // deletes it.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means the locale is not installed, so the loop goes on to the next name. If
    // none is, the C++ locale alone still puts the reader to the test.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) break;  // where the machine has one
    // A comma inside a number is a group mark and drops out, so the quoted 2,5 becomes 25; a read
    // that followed the locale would give 2.5. Both locales are put back before the check.
    Rows rows = CSVReader::ParseData("a,b,c\n1.5,\"2,5\",3\n");
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    std::locale::global(before);
    EXPECT_EQ(rows, (Rows{{{"a", 1.5f}, {"b", 25.f}, {"c", 3}}}));
}

TEST(CSVReader, GetFileEncodingReadsOnlyTheBytesThere) {
    using Bytes = std::vector<unsigned char>;
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to win
    // when all four bytes are there. Cut-off marks such as EF BB name no encoding, and the reader
    // must not look past the end to find out.
    const std::pair<Bytes, std::optional<std::string>> cases[] = {
        {{0xEF, 0xBB, 0xBF, 'a'}, "utf-8"},
        {{0xEF, 0xBB, 0xBF}, "utf-8"},
        {{0xFF, 0xFE, 'a', 0}, "utf-16"},
        {{0xFE, 0xFF}, "utf-16BE"},
        {{0xFF, 0xFE, 0, 0}, "utf-32"},
        {{0xEF, 0xBB}, std::nullopt},
        {{0xEF}, std::nullopt},
        {{}, std::nullopt},
        {{'a', ',', 'b'}, std::nullopt},
    };
    for (const auto& [bytes, encoding] : cases) EXPECT_EQ(CSVReader::GetFileEncoding(bytes), encoding);
}

class CSVReaderFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // Has to come before SetContent: asking for the key makes the settings load while the
        // content folder is still the real one.
        engine::Settings::CipherKey();  // the settings stay those of the real content folder
        m_dir = test::FreshTempDir("meadow-csv");
        fs::create_directories(m_dir / "data" / "Table");
        engine::Paths::SetContent(m_dir);
    }
    void TearDown() override {
        // The platform is global and the Android test changes it, so it is put back here, where it
        // also happens after a failed assertion.
        engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
        engine::Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the line ends exactly as each case spells them, and opening the file
        // again replaces the text of the case before.
        std::ofstream(m_dir / "data" / "Table" / (name + ".csv"), std::ios::binary) << bytes;
    }
    // Each delivery lands in m_got: the rows, or none.
    void ReadNew(const std::string& file) {
        CSVReader::instance()->ReadNew(
            file, [this](std::optional<Rows> rows) { m_got.push_back(std::move(rows)); });
    }
    fs::path m_dir;
    // The outer size counts deliveries. An entry without a value means the read failed, while an
    // empty list means a readable table with no rows.
    std::vector<std::optional<Rows>> m_got;
    engine::Player m_player;
};

TEST_F(CSVReaderFileTest, DecodesUtf8AfterItsMarkAndEverythingElseAsEucKr) {
    const std::string bom = "\xEF\xBB\xBF";
    // Each byte that cannot be decoded becomes one U+FFFD. F4 90 80 80 would be 0x110000, one past
    // the last code point, so its four bytes give four marks, and the five-byte form gives five.
    // In EUC-KR the two characters take two bytes each, so a lone B2 at the end is half a
    // character and gives one mark.
    const struct {
        const char* name;
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"UTF-8 with a byte-order mark", bom + "Name,Gold\r\n꽃밭,5\r\n", {{{"Name", "꽃밭"s}, {"Gold", 5}}}},
        {"EUC-KR", "Name,Gold\r\n\xB2\xC9\xB9\xE7,5\r\n", {{{"Name", "꽃밭"s}, {"Gold", 5}}}},
        {"UTF-8 without a mark reads as EUC-KR: ASCII is unaffected",
         "Name,Gold\nmeadow,5\n",
         {{{"Name", "meadow"s}, {"Gold", 5}}}},
        {"a broken UTF-8 byte", bom + "a\nx\xFFy\n", {{{"a", "x\uFFFDy"s}}}},
        {"a code point past U+10FFFF, byte by byte",
         bom + "a\nx\xF4\x90\x80\x80y\n",
         {{{"a", "x\uFFFD\uFFFD\uFFFD\uFFFDy"s}}}},
        {"an old five-byte form",
         bom + "a\n\xF8\x88\x80\x80\x80\n",
         {{{"a", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"s}}}},
        {"an EUC-KR character cut off at the end", "a\nx\xB2", {{{"a", "x\uFFFD"s}}}},
        {"only the mark", bom, {}},
        {"two bytes", "\xEF\xBB", {}},
        {"one byte", "a", {}},
        {"no byte", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse the name T, so ReadNew has to read the file again on each call.
        Write("T", c.bytes);
        m_got.clear();
        ReadNew("Table/T");
        ASSERT_EQ(m_got.size(), 1u) << "delivered once, before ReadNew returns";
        ASSERT_TRUE(m_got[0]) << "a readable file delivers a list";
        EXPECT_EQ(*m_got[0], c.rows);
    }
}

TEST_F(CSVReaderFileTest, ATableThatEndsBeforeItsLastLineSaysWhereInOneLine) {
    const struct {
        const char* name;
        std::string text;
        Rows rows;
        std::string line;  // the warning, or none
    } cases[] = {
        {"CR CR LF line ends",
         "a,b\r\r\n1,x\r\r\n2,y\r\r\n",
         {},
         "Table/T.csv:2: the table ends here, at an empty first field; 2 lines with text from here on are "
         "not read"},
        {"a blank line",
         "a\n1\n\n2\n3\n",
         {{{"a", 1}}},
         "Table/T.csv:3: the table ends here, at an empty first field; 2 lines with text from here on are "
         "not read"},
        {"a header, a blank line, a row",
         "a\n\n1",
         {},
         "Table/T.csv:2: the table ends here, at an empty first field; 1 line with text from here on is not "
         "read"},
        {"a row with an empty first field",
         "a,b\n1,x\n,y\n",
         {{{"a", 1}, {"b", "x"s}}},
         "Table/T.csv:3: the table ends here, at an empty first field; 1 line with text from here on is not "
         "read"},
        {"blank lines at the end", "a\n1\n\n\r\n", {{{"a", 1}}}, ""},
        {"rows of empty fields at the end", "a,b\n1,2\n,\n , \"\"\n", {{{"a", 1}, {"b", 2}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("T", c.text);
        m_got.clear();
        // Made anew for each case, so the line count covers this read alone.
        engine::LogCapture capture;
        ReadNew("Table/T");
        ASSERT_EQ(m_got.size(), 1u);
        ASSERT_TRUE(m_got[0]);
        EXPECT_EQ(*m_got[0], c.rows) << "the rule that an empty first field ends the table stays";
        if (c.line.empty()) {
            EXPECT_TRUE(capture.lines.empty()) << testing::PrintToString(capture.Texts());
        } else {
            ASSERT_EQ(capture.lines.size(), 1u) << testing::PrintToString(capture.Texts());
            EXPECT_EQ(capture.lines[0].text, c.line);
            EXPECT_EQ(capture.lines[0].level, engine::LogLevel::Warning);
        }
    }
}

TEST_F(CSVReaderFileTest, AMissingFileLogsItsNameAndDeliversNoList) {
    engine::LogCapture capture;
    ReadNew("Table/Missing");
    ASSERT_EQ(m_got.size(), 1u);
    EXPECT_FALSE(m_got[0]);
    EXPECT_EQ(capture.Count("no file Table/Missing"), 1);
}

TEST_F(CSVReaderFileTest, OnAndroidTheRowsArriveOnALaterFrame) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // The literal is split because a hex escape takes in all hex digits that follow, and the a
    // after BF would become part of it.
    Write("T",
          "\xEF\xBB\xBF"
          "a\n1\n");
    engine::LogCapture capture;
    ReadNew("Table/T");
    ReadNew("Table/Missing");
    EXPECT_TRUE(m_got.empty());
    // One frame delivers both requests, in the order they were made: the rows first, then the
    // missing file.
    m_player.Step();
    ASSERT_EQ(m_got.size(), 2u);
    ASSERT_TRUE(m_got[0]);
    EXPECT_EQ(*m_got[0], (Rows{{{"a", 1}}}));
    EXPECT_FALSE(m_got[1]) << "a failed request delivers no list";
    EXPECT_FALSE(capture.Contains("no file")) << "and logs nothing";
}

}  // namespace
}  // namespace game
