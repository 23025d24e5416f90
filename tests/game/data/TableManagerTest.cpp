/*
 * Runs TableManager against reward and price tables written as CSV files into a temporary content
 * folder, and checks the records, the lookups and the logged lines. The fixture points the
 * process-wide content path at that folder, and its TearDown puts path and platform back so that
 * later tests find the usual ones. A load reports its end through a callback, so the tests count
 * the calls: one before the load returns or, on Android, one after the player has stepped. The
 * last test does without the fixture and reads the real tables.
 */
#include "game/data/TableManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "support/TempDir.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Gives the column order the price rows below follow: "House,0,1,1,30" is name House, category 0,
// index 1, price type 1 (gold), price 30. It ends in a newline so that rows can be appended
// directly.
const std::string kPriceHeader = "DecoName,Category,Index,PriceType,Price\n";

class TableManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The result is dropped; the call has to come before SetContent, while the content path
        // still leads to the real folder.
        engine::Settings::CipherKey();  // the settings stay those of the real content folder
        m_dir = test::FreshTempDir("meadow-tables");
        fs::create_directories(m_dir / "data" / "Table");
        engine::Paths::SetContent(m_dir);
    }
    // Runs after every fixture test, though just one switches to Android; the content path is
    // reset before its folder is deleted.
    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::Headless);
        engine::Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    // A table file as shipped: UTF-8 with a byte-order mark.
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is closed when the statement ends and a load may
        // follow at once. Writing a name again replaces the earlier file, which the table-driven
        // tests rely on.
        std::ofstream(m_dir / "data" / "Table" / (name + ".csv"), std::ios::binary) << "\xEF\xBB\xBF" << text;
    }
    // Day → gold of every reward record.
    static std::map<int, int> Rewards(const TableManager& tables) {
        // Flattens the records to a map that compares with the expected one in a single check, and
        // verifies on the way that the day inside each record agrees with the key it is filed
        // under.
        std::map<int, int> out;
        for (const auto& [day, reward] : tables.dayLoginRewardInfo) {
            EXPECT_EQ(reward.day, day);
            out[day] = reward.goldAmount;
        }
        return out;
    }
    fs::path m_dir;
    engine::Player m_player;
};

// The last day is the highest day, not the number of records nor the day of the final row: days 1,
// 2 and 5 give 5 from three records, and rows for days 1, 2, 1 give 2.
TEST_F(TableManagerTest, RewardRowsKeyedByDayWithTheLastDayOfTheCycle) {
    const struct {
        const char* name;
        std::string text;
        int lastDay;
        std::map<int, int> rewards;
    } cases[] = {
        {"days 1 to 7",
         "Day,RewardGold\n1,10\n2,20\n3,30\n4,40\n5,50\n6,60\n7,70\n",
         7,
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}}},
        {"the first row of a day wins", "Day,RewardGold\n1,10\n2,20\n1,99\n", 2, {{1, 10}, {2, 20}}},
        {"days need not follow each other",
         "Day,RewardGold\n1,10\n2,20\n5,50\n",
         5,
         {{1, 10}, {2, 20}, {5, 50}}},
        {"other columns are ignored", "Memo,Day,Note,RewardGold\nfirst,1,x,15\n", 1, {{1, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Table_LoginReward", c.text);
        TableManager tables;
        int finished = 0;
        // The counter is captured by reference and checked straight after the call, since here the
        // load ends before it returns.
        tables.LoadDayLoginRewardTable([&finished] { ++finished; });
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(tables.GetLastLoginDay(), c.lastDay);
        EXPECT_EQ(Rewards(tables), c.rewards);
        // A day past the end gives null; the lookup does not wrap round to day 1.
        EXPECT_EQ(tables.GetDayLoginReward(c.lastDay + 1), nullptr);
        // Walks the gaps too: with days 1, 2 and 5, days 3 and 4 must give null while 5 gives a
        // record.
        for (int day = 1; day <= c.lastDay; ++day)
            EXPECT_EQ(tables.GetDayLoginReward(day) != nullptr, c.rewards.count(day) == 1) << "day " << day;
    }
}

TEST_F(TableManagerTest, PriceLookupsFindTheFirstRecordOfNameCategoryAndIndex) {
    // Two rows share House, category 0, index 1: the first asks 30 gold, the second has price type
    // 2 and price 0. A lookup that took the later row would fail the price check below.
    Write("Table_DecoPriceList", kPriceHeader +
                                     "House,0,1,1,30\n"
                                     "House,0,1,2,0\n"
                                     "House,0,2,2,0\n"
                                     "House,1,1,1,50\n"
                                     "Garden,0,1,1,70\n");
    TableManager tables;
    int finished = 0;
    tables.LoadDecoPriceTable([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    const TableDecoPriceInfo* first = tables.GetDecoPriceInfo("House", 0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->decoName, "House");
    EXPECT_EQ(first->priceType, PriceType::gold);
    EXPECT_EQ(first->price, 30);
    ASSERT_NE(tables.GetDecoPriceInfo("House", 0, 2), nullptr);
    EXPECT_EQ(tables.GetDecoPriceInfo("House", 0, 2)->priceType, PriceType::showAds);
    ASSERT_NE(tables.GetDecoPriceInfo("Garden", 0, 1), nullptr);
    EXPECT_EQ(tables.GetDecoPriceInfo("Garden", 0, 1)->price, 70);
    // Each of these misses on one part of the key while the other two exist, so every level of the
    // lookup has to answer null by itself.
    EXPECT_EQ(tables.GetDecoPriceInfo("House", 5, 1), nullptr) << "unknown category";
    EXPECT_EQ(tables.GetDecoPriceInfo("House", 0, 9), nullptr) << "unknown index";
    EXPECT_EQ(tables.GetDecoPriceInfo("Farm", 0, 1), nullptr) << "unknown name";
    // Three of the four House rows are in category 0. The repeated index 1 stays in the list
    // although the lookup stops at the first.
    EXPECT_EQ(tables.decoPriceInfo.at("House").at(0).size(), 3u) << "every row kept, in file order";
}

TEST_F(TableManagerTest, ADamagedRowIsSkippedWithALineNamingTableRowAndColumn) {
    const struct {
        const char* name;
        std::string rewards, prices;
        std::map<int, int> keptRewards;
        size_t keptPrices;
        std::string line;
    } cases[] = {
        {"a reward row without its gold",
         "Day,RewardGold\n1,10\n2\n3,30\n",
         kPriceHeader,
         {{1, 10}, {3, 30}},
         0,
         "Table/Table_LoginReward: row 2 (line 3) skipped: column \"RewardGold\" is missing"},
        {"a day that is not a whole number",
         "Day,RewardGold\n1.5,10\n3,30\n",
         kPriceHeader,
         {{3, 30}},
         0,
         "Table/Table_LoginReward: row 1 (line 2) skipped: column \"Day\" is not a whole number: \"1.5\""},
        {"a price that is text",
         "Day,RewardGold\n",
         kPriceHeader + "House,0,1,1,30\nHouse,0,2,1,ten\n",
         {},
         1,
         "Table/Table_DecoPriceList: row 2 (line 3) skipped: column \"Price\" is not a whole number: "
         "\"ten\""},
        {"a price row without its name column",
         "Day,RewardGold\n",
         "Category,Index,PriceType,Price\n0,1,1,30\n",
         {},
         0,
         "Table/Table_DecoPriceList: row 1 (line 2) skipped: column \"DecoName\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Table_LoginReward", c.rewards);
        Write("Table_DecoPriceList", c.prices);
        TableManager tables;
        // Has to exist before the load, which writes the lines it collects.
        engine::LogCapture capture;
        int finished = 0;
        tables.LoadGameTable([&finished] { ++finished; });
        EXPECT_EQ(finished, 1) << "loading finishes";
        EXPECT_EQ(capture.Count(c.line), 1) << "lines: " << testing::PrintToString(capture.Texts());
        EXPECT_EQ(Rewards(tables), c.keptRewards);
        // Adds up the lists over all names and categories, so a row filed under a wrong key would
        // still be counted.
        size_t prices = 0;
        for (const auto& [name, categories] : tables.decoPriceInfo)
            for (const auto& [category, list] : categories) prices += list.size();
        EXPECT_EQ(prices, c.keptPrices);
    }
}

TEST_F(TableManagerTest, LoadGameTableFinishesOnceBeforeReturningAlsoWithoutFiles) {
    {
        Write("Table_LoginReward", "Day,RewardGold\n1,10\n2,20\n");
        Write("Table_DecoPriceList", kPriceHeader + "House,0,1,1,30\n");
        TableManager tables;
        int finished = 0;
        tables.LoadGameTable([&finished] { ++finished; });
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(tables.GetLastLoginDay(), 2);
        EXPECT_NE(tables.GetDecoPriceInfo("House", 0, 1), nullptr);
    }
    // Takes both files away; the new manager below starts empty, so nothing from the first block
    // can answer for them.
    fs::remove_all(m_dir / "data" / "Table");
    TableManager tables;
    engine::LogCapture capture;
    int finished = 0;
    tables.LoadGameTable([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(capture.Count("no file Table/Table_LoginReward"), 1);
    EXPECT_EQ(capture.Count("no file Table/Table_DecoPriceList"), 1);
    // Without records the last day is 0, which leaves no day to look up.
    EXPECT_EQ(tables.GetLastLoginDay(), 0);
    EXPECT_EQ(tables.GetDayLoginReward(1), nullptr);
    EXPECT_EQ(tables.GetDecoPriceInfo("House", 0, 1), nullptr);
}

TEST_F(TableManagerTest, OnAndroidFinishRunsOnceAfterBothTablesArrive) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Write("Table_LoginReward", "Day,RewardGold\n1,10\n");  // the price table is missing
    TableManager tables;
    int finished = 0;
    tables.LoadGameTable([&finished] { ++finished; });
    // The load has returned with its work pending; stepping the player carries it to the end.
    EXPECT_EQ(finished, 0);
    m_player.Step(3);
    // The missing price table counts as arrived. If it did not, the callback would never run and
    // the game would wait for ever.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tables.GetLastLoginDay(), 1);
}

// The tables shipped in content/data/Table.
TEST(TableManagerShipped, TheShippedTablesLoadWhole) {
    engine::Player player;
    engine::LogCapture capture;
    TableManager tables;
    int finished = 0;
    tables.LoadGameTable([&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    // Only errors fail the test; lines of other levels are let through.
    for (const auto& line : capture.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(tables.GetLastLoginDay(), 7);
    // Starting from 0 makes the first day's reward positive as well as each later one larger than
    // the day before.
    int previous = 0;
    for (int day = 1; day <= 7; ++day) {
        const TableDayLoginReward* reward = tables.GetDayLoginReward(day);
        ASSERT_NE(reward, nullptr) << "day " << day;
        EXPECT_GT(reward->goldAmount, previous) << "rewards grow, day " << day;
        previous = reward->goldAmount;
    }
    int gold = 0, video = 0;
    for (const auto& [name, categories] : tables.decoPriceInfo) {
        for (const auto& [category, list] : categories) {
            for (const TableDecoPriceInfo& info : list) {
                // Compares addresses: the lookup returns the first match, so a second row with the
                // same name, category and index would differ from its own lookup.
                EXPECT_EQ(tables.GetDecoPriceInfo(name, category, info.index), &info)
                    << name << " " << category << " " << info.index << " is listed once";
                if (info.priceType == PriceType::gold) {
                    ++gold;
                    EXPECT_GT(info.price, 0) << name << " " << category << " " << info.index;
                } else {
                    // Whatever is not gold must be showAds, so an unknown price type fails here
                    // instead of being tallied as a video.
                    EXPECT_EQ(info.priceType, PriceType::showAds)
                        << name << " " << category << " " << info.index;
                    ++video;
                }
            }
        }
    }
    // The loops above pass over an empty table without a single check; these minimums make sure
    // there were rows to check.
    EXPECT_GE(gold, 2);
    EXPECT_GE(video, 2);
}

}  // namespace
}  // namespace game
