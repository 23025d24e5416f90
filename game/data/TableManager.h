#pragma once
// The two packaged tuning tables, loaded once at start-up: the daily login rewards and the decoration
// prices, kept as typed records for lookups.
#include <map>
#include <string>
#include <vector>

#include "game/data/TableDayLoginReward.h"
#include "game/data/TableDecoPriceInfo.h"
#include "game/foundation/Callback.h"
#include "game/foundation/Singleton.h"

namespace game {

class TableManager : public Singleton<TableManager> {
  public:
    /// One record per day; the first row of a day wins.
    std::map<int, TableDayLoginReward> dayLoginRewardInfo;
    /// Price records by scene name, then category, each list in file order.
    std::map<std::string, std::map<int, std::vector<TableDecoPriceInfo>>> decoPriceInfo;
    /// The largest "Day" read so far: the length of the reward cycle.
    int lastLoginDay = 0;
    /// The table loaders of a load, in order; each takes its completion step.
    std::vector<Callback1<Callback>> loadList;
    /// Loaders not yet finished.
    int loadCount = 0;
    /// Called once when every loader has finished.
    Callback LoadFinish;

    /// Loads both tables and calls `finish` once, after both have finished (read or not). On desktop
    /// that is before it returns; on Android on a later frame.
    void LoadGameTable(Callback finish);
    /// Empties the reward map, reads "Table/Table_LoginReward" and calls `finish` when its rows are kept.
    void LoadDayLoginRewardTable(Callback finish);
    /// Empties the price map, reads "Table/Table_DecoPriceList" and calls `finish` when its rows are kept.
    void LoadDecoPriceTable(Callback finish);

    /// The reward of `day`, or nullptr.
    const TableDayLoginReward* GetDayLoginReward(int day) const;
    /// The last day of the reward cycle (0 with no reward table).
    int GetLastLoginDay() const { return lastLoginDay; }
    /// The first price record of that scene, category and item, or nullptr.
    const TableDecoPriceInfo* GetDecoPriceInfo(const std::string& decoName, int category, int index) const;

    /// Loads both tables into a fresh manager as the start-up does and answers what went wrong, one line
    /// each: what the reading logs as warnings and errors (skipped rows, a table that ends early) and a
    /// table that is missing or keeps no rows. For the content check.
    static std::vector<std::string> Check();
};

}  // namespace game
