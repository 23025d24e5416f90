/*
 * Checks that the player's saved state survives a relaunch: a test launches, changes something,
 * launches again and compares both the live values and the stored text. Two records are involved:
 * "GameData", encrypted JSON with gold, decoration layouts and purchases, and "EtcUserInfo", plain
 * JSON with the login counters and the sound state. Changing calls save by themselves, so the
 * stored text read right after a call tells whether it wrote. Text planted by hand has to be in
 * the store before the load that should read it, and the manager pointer is taken again after a
 * relaunch.
 */
#include "game/data/UserDataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UserDataManagerFixture.h"
#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "game/data/AES256Cipher.h"
#include "game/data/TableManager.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

TEST_F(UserDataManagerTest, FirstLaunchStoresAnEmptyRecordAndTheDayCheckCountsDayOne) {
    UserDataManager* manager = Launch();
    EXPECT_EQ(StoredGameData(), kFreshGameData) << "stored at once, under the settings' key";
    ASSERT_EQ(manager->userData.goldList.size(), 1u);
    const UserDataInt& gold = manager->userData.goldList[0];
    EXPECT_GE(gold.randValue, 100);
    EXPECT_LE(gold.randValue, 9999);
    // The balance is value + randValue, so an empty purse holds the negative of its mask: with a
    // mask of 100, value is -100 and the sum is 0.
    EXPECT_EQ(gold.value, -gold.randValue);
    EXPECT_EQ(manager->GetGold(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("EtcUserInfo"));

    // A first launch sets lastLoginDay to the day before, 999 here. Day 1000 differs from it, so
    // the check counts and loginDay goes from 0 to 1.
    EXPECT_TRUE(manager->CheckLoginDay());
    EXPECT_EQ(manager->GetLoginDay(), 1);
    EXPECT_EQ(Stored("EtcUserInfo"), R"({"loginDay":1,"lastLoginDay":1000,"audioState":0})");

    // Launches without a gold change keep the stored list empty and draw a new mask each time.
    std::set<int> masks{gold.randValue};
    // One redraw could happen to repeat the first mask, so four more are collected; the size check
    // below fails only if all five draws agree.
    for (int i = 0; i < 4; ++i) {
        manager = Launch();
        ASSERT_EQ(manager->userData.goldList.size(), 1u);
        masks.insert(manager->userData.goldList[0].randValue);
        EXPECT_EQ(manager->GetGold(), 0);
    }
    EXPECT_EQ(StoredGameData(), kFreshGameData);
    EXPECT_GT(masks.size(), 1u);
}

TEST_F(UserDataManagerTest, ALoginCountsOnceForEachNewDayNumber) {
    Launch()->CheckLoginDay();
    // Same day: nothing counted, nothing stored (the stored text keeps its own spacing).
    const std::string spaced = R"({ "loginDay": 1, "lastLoginDay": 1000, "audioState": 0 })";
    PlayerPrefs::SetString("EtcUserInfo", spaced);
    UserDataManager* manager = Launch();
    // The counters already name day 1000. A save would rewrite them in compact form, so the spaces
    // surviving below prove that no write took place, even one with equal values.
    EXPECT_FALSE(manager->CheckLoginDay());
    EXPECT_EQ(manager->GetLoginDay(), 1);
    EXPECT_EQ(Stored("EtcUserInfo"), spaced);

    SetDay(1003);  // three days away count once
    manager = Launch();
    EXPECT_TRUE(manager->CheckLoginDay());
    EXPECT_EQ(manager->GetLoginDay(), 2);
    EXPECT_EQ(Stored("EtcUserInfo"), R"({"loginDay":2,"lastLoginDay":1003,"audioState":0})");

    SetDay(1001);  // a clock set back counts too
    manager = Launch();
    // What counts is that the day differs from lastLoginDay, not that it is later: 1001 after 1003
    // still takes loginDay from 2 to 3.
    EXPECT_TRUE(manager->CheckLoginDay());
    EXPECT_EQ(manager->GetLoginDay(), 3);
}

TEST_F(UserDataManagerTest, TheRewardCycleStartsAgainAfterTheTablesLastDay) {
    fs::create_directories(m_dir / "content" / "data" / "Table");
    // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
    // as follow, and the "Da" of "Day" would be read as part of it. The temporary stream closes at
    // the end of the statement, so the file is complete before the table is loaded.
    std::ofstream(m_dir / "content" / "data" / "Table" / "Table_LoginReward.csv", std::ios::binary)
        << "\xEF\xBB\xBF"
        << "Day,RewardGold\n1,10\n2,20\n3,30\n4,40\n5,50\n6,60\n7,70\n";
    engine::Paths::SetContent(m_dir / "content");
    std::vector<int> shown;
    // Nine days run against a table of seven. On the eighth, loginDay reaches 8, which is past 7,
    // and is reset to 1; the ninth then counts on to 2. That last step works only if the reset
    // itself was stored, since a new launch lies between them.
    for (int day = 0; day < 9; ++day) {
        SetDay(2000 + day);
        UserDataManager* manager = Launch();
        TableManager tables;
        tables.LoadDayLoginRewardTable(nullptr);
        ASSERT_EQ(tables.GetLastLoginDay(), 7);
        // The start-up's day check.
        if (manager->CheckLoginDay() && tables.GetLastLoginDay() < manager->GetLoginDay())
            manager->ResetLoginDay();
        shown.push_back(manager->GetLoginDay());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(Stored("EtcUserInfo"), R"({"loginDay":2,"lastLoginDay":2008,"audioState":0})");
}

TEST_F(UserDataManagerTest, GoldIsStoredMaskedAtEachChange) {
    UserDataManager* manager = Launch();
    const int mask = manager->userData.goldList[0].randValue;
    EXPECT_EQ(manager->AddGold(50), 50);
    // Only value moves with the balance: for a mask of 100 the stored pair is -50 and 100, which
    // add up to 50. The text is built from the mask drawn at launch because that number changes
    // from run to run.
    const std::string expected = R"({"goldList":[{"value":)" + std::to_string(50 - mask) +
                                 R"(,"randValue":)" + std::to_string(mask) +
                                 R"(}],"decoList":[],"decoBuyList":[]})";
    EXPECT_EQ(StoredGameData(), expected) << "the amount itself is never stored";

    EXPECT_TRUE(manager->UseGold(30));
    EXPECT_EQ(manager->GetGold(), 20);
    const std::string before = Stored("GameData");
    // The purse holds 20, so a use of 30 is refused outright rather than taking what is there.
    EXPECT_FALSE(manager->UseGold(30));
    EXPECT_EQ(manager->GetGold(), 20);
    EXPECT_EQ(Stored("GameData"), before) << "a refused use stores nothing";
    EXPECT_EQ(manager->AddGold(10), 30);
    // Spending the exact balance is allowed. The entry then stays in the list at zero with its old
    // mask, which the relaunch below confirms.
    EXPECT_TRUE(manager->UseGold(30));
    EXPECT_EQ(manager->GetGold(), 0);
    EXPECT_EQ(manager->AddGold(7), 7);

    manager = Launch();
    EXPECT_EQ(manager->GetGold(), 7);
    ASSERT_EQ(manager->userData.goldList.size(), 1u);
    EXPECT_EQ(manager->userData.goldList[0].randValue, mask) << "the mask of an entry never changes";
}

TEST_F(UserDataManagerTest, GoldStopsAtTheLargestAmountAndNegativeAmountsChangeNothing) {
    UserDataManager* manager = Launch();
    const int mask = manager->userData.goldList[0].randValue;
    EXPECT_EQ(manager->AddGold(INT_MAX - 10), INT_MAX - 10);
    // The balance is INT_MAX - 10, so adding 100 would overflow a signed int; the sum is capped at
    // INT_MAX instead. Adding to a full purse, as the next line does, leaves it there.
    EXPECT_EQ(manager->AddGold(100), INT_MAX) << "no wrap round to a debt";
    EXPECT_EQ(manager->AddGold(INT_MAX), INT_MAX);
    EXPECT_EQ(manager->userData.goldList[0].randValue, mask);
    EXPECT_EQ(Launch()->GetGold(), INT_MAX) << "stored";

    manager = Launch();
    // INT_MAX less INT_MAX - 40 leaves 40, a small balance on which a wrongly accepted negative
    // amount would show at once.
    EXPECT_TRUE(manager->UseGold(INT_MAX - 40));
    const std::string stored = Stored("GameData");
    engine::LogCapture capture;
    EXPECT_EQ(manager->AddGold(-30), 40) << "a negative gift is refused";
    EXPECT_EQ(capture.lines.size(), 1u) << testing::PrintToString(capture.Texts());
    EXPECT_FALSE(manager->UseGold(-30));
    // INT_MIN is the extreme case because it has no positive counterpart in int, so a test that
    // negated the amount would overflow.
    EXPECT_FALSE(manager->UseGold(INT_MIN));
    EXPECT_EQ(manager->GetGold(), 40);
    EXPECT_EQ(Stored("GameData"), stored);
}

// A decoration scene's editing record, as the decoration game keeps them: the saved part is `info`.
struct EditRecord {
    UserDecoItemInfo info;
    int channel = 0;
};

TEST_F(UserDataManagerTest, DecorationLayoutsAreReplacedWholeAndStored) {
    UserDataManager* manager = Launch();
    const UserDataInt gold = manager->userData.goldList[0];
    EXPECT_EQ(manager->GetDecoInfo("House"), nullptr);
    std::vector<EditRecord> edits(2);
    // The coordinates are exact in binary, so the expected JSON can spell them briefly, and whole
    // floats appear without a decimal part: -2, not -2.0. An empty rotation is written out as
    // three zeros.
    edits[0].info = {1, 2, engine::Vector3{1.5f, -2, 0}, engine::Vector3{0, 0, 90}};
    edits[1].info = {3, 0, engine::Vector3{0.25f, 4, 1}, {}};
    manager->AddDecoInfo("House", edits);
    EXPECT_EQ(StoredGameData(),
              R"({"goldList":[{"value":)" + std::to_string(gold.value) + R"(,"randValue":)" +
                  std::to_string(gold.randValue) +
                  R"(}],"decoList":[{"decoIndex":"House","itemList":[)"
                  R"({"category":1,"itemIndex":2,"pos":{"x":1.5,"y":-2,"z":0},"rot":{"x":0,"y":0,"z":90}},)"
                  R"({"category":3,"itemIndex":0,"pos":{"x":0.25,"y":4,"z":1},"rot":{"x":0,"y":0,"z":0}}]}],)"
                  R"("decoBuyList":[]})");

    // AddDecoInfo takes three shapes of list: records holding an `info`, owning pointers to such
    // records, and bare item infos. The channel of 4 given here is not part of what is saved.
    std::vector<std::unique_ptr<EditRecord>> garden;
    garden.push_back(std::make_unique<EditRecord>(EditRecord{{5, 1, engine::Vector3{-3, 2, 0}, {}}, 4}));
    manager->AddDecoInfo("Garden", garden);
    // House is saved a second time after Garden was added. Its two items give way to this one and
    // the scene keeps a single entry, hence two layouts after the relaunch, not three.
    manager->AddDecoInfo("House", std::vector<UserDecoItemInfo>{{2, 2, engine::Vector3{9, 9, 0}, {}}});

    manager = Launch();
    ASSERT_EQ(manager->userData.decoList.size(), 2u);
    const UserDecoInfo* house = manager->GetDecoInfo("House");
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->itemList.size(), 1u) << "the whole list is replaced";
    EXPECT_EQ(house->itemList[0].category, 2);
    EXPECT_EQ(house->itemList[0].pos, (engine::Vector3{9, 9, 0}));
    const UserDecoInfo* gardenInfo = manager->GetDecoInfo("Garden");
    ASSERT_NE(gardenInfo, nullptr);
    ASSERT_EQ(gardenInfo->itemList.size(), 1u);
    EXPECT_EQ(gardenInfo->itemList[0].itemIndex, 1);
    EXPECT_EQ(gardenInfo->itemList[0].pos, (engine::Vector3{-3, 2, 0}));
}

TEST_F(UserDataManagerTest, PurchasesAreKeptPerDecorationSceneAndStored) {
    UserDataManager* manager = Launch();
    manager->AddDecoBuyInfo("Garden", {1, 2});
    EXPECT_EQ(manager->GetDecoBuyInfo("House", 1, 2), nullptr) << "another scene's purchase";
    EXPECT_EQ(manager->GetDecoBuyInfo("House"), nullptr);
    // An equal slot is appended again, so Garden ends up with (1,2), (1,2) and (0,3).
    manager->AddDecoBuyInfo("Garden", {1, 2});
    manager->AddDecoBuyInfo("Garden", {0, 3});

    manager = Launch();
    const UserDecoSlotInfo* slot = manager->GetDecoBuyInfo("Garden", 0, 3);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->category, 0);
    EXPECT_EQ(slot->itemIndex, 3);
    // The lookup returns a pointer into the scene's own list, not to a copy, and with duplicates
    // it gives the first match.
    EXPECT_EQ(manager->GetDecoBuyInfo("Garden", 1, 2), &manager->GetDecoBuyInfo("Garden")->itemList[0]);
    EXPECT_EQ(manager->GetDecoBuyInfo("Garden")->itemList.size(), 3u) << "no test for an equal slot";
    // Category and index are not interchangeable: (0,3) was bought, (3,0) was not.
    EXPECT_EQ(manager->GetDecoBuyInfo("Garden", 3, 0), nullptr);
}

TEST_F(UserDataManagerTest, ASavedRecordWithTheWrittenMemberNamesReadsBack) {
    const std::string saved =
        R"({"goldList":[{"value":-60,"randValue":100}],)"
        R"("decoList":[{"decoIndex":"House","itemList":[{"category":3,"itemIndex":1,)"
        R"("pos":{"x":-1.25,"y":2.0,"z":0.0},"rot":{"x":0.0,"y":0.0,"z":45.0}}]}],)"
        R"("decoBuyList":[{"decoIndex":"House","itemList":[{"category":3,"itemIndex":1}]}],"future":1})";
    PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(saved, m_key));
    PlayerPrefs::SetString("EtcUserInfo", R"({"loginDay":4,"lastLoginDay":999,"audioState":1})");
    // Capturing starts before the launch because loading is where a complaint would be logged. The
    // unknown member "future" and numbers written as 2.0 must both pass silently.
    engine::LogCapture capture;
    UserDataManager* manager = Launch();
    EXPECT_TRUE(capture.lines.empty());
    // -60 + 100 gives 40.
    EXPECT_EQ(manager->GetGold(), 40);
    const UserDecoInfo* house = manager->GetDecoInfo("House");
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->itemList.size(), 1u);
    EXPECT_EQ(house->itemList[0].pos, (engine::Vector3{-1.25f, 2, 0}));
    EXPECT_EQ(house->itemList[0].rot, (engine::Vector3{0, 0, 45}));
    EXPECT_NE(manager->GetDecoBuyInfo("House", 3, 1), nullptr);
    EXPECT_EQ(manager->GetLoginDay(), 4);
    EXPECT_EQ(manager->GetAudioState(), 1);
}

TEST_F(UserDataManagerTest, StoredCountersLackingMembersTakeTheRecordsDefaults) {
    for (bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch ? "first launch" : "later launch");
        PlayerPrefs::DeleteAll();
        // The presence of "GameData" decides which path the load takes, so storing a fresh record
        // here makes the second pass a later launch.
        if (!firstLaunch)
            PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kFreshGameData, m_key));
        PlayerPrefs::SetString("EtcUserInfo", R"({"loginDay":4})");
        UserDataManager* manager = NewRun();
        // Set in memory before the load so that the 0 expected below can only come from the load
        // replacing it, not from a value that was never touched.
        manager->userEtcInfo.audioState = 1;
        manager->Load();  // a first launch sets lastLoginDay to yesterday before it reads the counters
        EXPECT_EQ(manager->GetLoginDay(), 4);
        // The missing member gives 0, not the 999 that a first launch puts there beforehand.
        EXPECT_EQ(manager->userEtcInfo.lastLoginDay, 0);
        EXPECT_EQ(manager->GetAudioState(), 0);
    }
}

TEST_F(UserDataManagerTest, ADecorationSceneNameThatIsNotUtf8IsRefused) {
    UserDataManager* manager = Launch();
    manager->AddDecoInfo("House", std::vector<UserDecoItemInfo>{{1, 2, {}, {}}});
    manager->AddDecoBuyInfo("House", {1, 2});
    const std::string stored = Stored("GameData");
    // The byte 0xFF occurs nowhere in valid UTF-8.
    const std::string name = "House\xFF";
    const struct {
        const char* entry;
        std::function<void()> add;
    } cases[] = {
        {"AddDecoInfo",
         [&] {
             manager->AddDecoInfo(name, std::vector<UserDecoItemInfo>{{3, 4, {}, {}}});
         }},
        {"AddDecoBuyInfo",
         [&] {
             manager->AddDecoBuyInfo(name, {3, 4});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::LogCapture capture;
        EXPECT_NO_THROW(c.add());
        EXPECT_EQ(capture.lines.size(), 1u) << testing::PrintToString(capture.Texts());
        EXPECT_TRUE(capture.Contains(c.entry));
        EXPECT_EQ(manager->userData.decoList.size(), 1u);
        EXPECT_EQ(manager->userData.decoBuyList.size(), 1u);
        EXPECT_EQ(Stored("GameData"), stored);
    }
    // The refused name never entered the lists, so the record can still be written as JSON.
    EXPECT_EQ(manager->AddGold(7), 7) << "later saves work";
    manager = Launch();
    EXPECT_EQ(manager->GetGold(), 7);
    EXPECT_NE(manager->GetDecoBuyInfo("House", 1, 2), nullptr);
}

TEST_F(UserDataManagerTest, ARecordThatCannotBeWrittenIsNotStoredAndTheGameGoesOn) {
    UserDataManager* manager = Launch();
    manager->AddGold(20);
    const std::string stored = Stored("GameData");
    // These two bytes are an overlong form of "/", which UTF-8 forbids. Pushing them straight into
    // the list makes the save itself fail, not the entry call.
    manager->userData.decoList.push_back({"\xC0\xAF", {}});  // past the entries that refuse it
    engine::LogCapture capture;
    int gold = 0;
    EXPECT_NO_THROW(gold = manager->AddGold(5));
    // Memory and store part here: the purse holds 25 while the stored record still says 20.
    EXPECT_EQ(gold, 25);
    EXPECT_NO_THROW(manager->Save());
    EXPECT_EQ(capture.Count("UserDataManager: \"GameData\" not stored: a text is not UTF-8"), 2)
        << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(Stored("GameData"), stored) << "the stored record stays";

    // With the bad text gone, the next save writes the whole current state, including the 5 gold
    // whose own save had failed.
    manager->userData.decoList.clear();
    manager->Save();
    EXPECT_EQ(Launch()->GetGold(), 25);
}

TEST_F(UserDataManagerTest, TheSoundStateIsStoredAtEachChange) {
    UserDataManager* manager = Launch();
    EXPECT_EQ(manager->GetAudioState(), 0);
    manager->SetAudioState(1);
    // No day check has run, so loginDay is still 0 and lastLoginDay is the day before 1000.
    // Changing the sound state writes these counters along with it.
    EXPECT_EQ(Stored("EtcUserInfo"), R"({"loginDay":0,"lastLoginDay":999,"audioState":1})");
    manager = Launch();
    EXPECT_EQ(manager->GetAudioState(), 1);
    manager->SetAudioState(0);
    EXPECT_EQ(Stored("EtcUserInfo"), R"({"loginDay":0,"lastLoginDay":999,"audioState":0})");
    EXPECT_EQ(Launch()->GetAudioState(), 0);
}

}  // namespace
}  // namespace game
