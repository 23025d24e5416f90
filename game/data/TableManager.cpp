/*
 * Reads the two packaged tables through CSVReader and keeps their rows as typed records for
 * lookups. LoadGameTable starts both loaders and counts them down to one final callback, whether a
 * read ends inside the call or on a later frame. Each loader empties its map, then checks row by
 * row through the cell helpers, which log the first bad column and have the row left out. Check
 * runs the same loaders on a manager of its own and gathers what they log.
 */
#include "game/data/TableManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "game/data/CSVReader.h"
#include "game/data/InvariantNumber.h"

namespace game {
namespace {
constexpr const char* kLoginRewardTable = "Table/Table_LoginReward";
constexpr const char* kDecoPriceTable = "Table/Table_DecoPriceList";

// A damaged row is left out with one line naming the table, the row (and its line in the file) and
// the column, so one bad row cannot stop the start-up.
void SkipRow(const char* table, size_t rowIndex, const char* column, const std::string& problem) {
    engine::Debug::LogError(std::string(table) + ": row " + std::to_string(rowIndex + 1) + " (line " +
                            std::to_string(rowIndex + 2) + ") skipped: column \"" + column + "\" " + problem);
}

// The text of a used cell, or none (logged) when the row lacks the column.
std::optional<std::string> TextCell(const CSVReader::Row& row, const char* column, const char* table,
                                    size_t rowIndex) {
    auto it = row.find(column);
    if (it == row.end()) {
        SkipRow(table, rowIndex, column, "is missing");
        return std::nullopt;
    }
    return CSVReader::ValueText(it->second);
}

// The strict integer parse of a used cell's text, or none (logged).
std::optional<int> IntCell(const CSVReader::Row& row, const char* column, const char* table,
                           size_t rowIndex) {
    auto text = TextCell(row, column, table, rowIndex);
    if (!text) return std::nullopt;
    // The cell is judged by its text, whatever type the reader gave it: a float 1000 has the text
    // "1000" and passes, 1.5 is refused.
    auto value = InvariantNumber::ParseInt(*text);
    if (!value) SkipRow(table, rowIndex, column, "is not a whole number: \"" + *text + "\"");
    return value;
}
}  // namespace

void TableManager::LoadGameTable(Callback finish) {
    LoadFinish = std::move(finish);
    loadList.push_back([this](Callback done) { LoadDayLoginRewardTable(std::move(done)); });
    loadList.push_back([this](Callback done) { LoadDecoPriceTable(std::move(done)); });
    // The full count has to stand before the first loader runs: on desktop a loader finishes
    // inside its own call, and a count built up on the way would reach its end too early.
    loadCount = static_cast<int>(loadList.size());
    for (auto& loader : loadList) {
        loader([this] {
            // The old count is compared: with two loaders the first to finish sees 2 and the
            // second sees 1, so only the last one calls LoadFinish.
            if (loadCount-- == 1 && LoadFinish) LoadFinish();
        });
    }
}

void TableManager::LoadDayLoginRewardTable(Callback finish) {
    dayLoginRewardInfo.clear();
    CSVReader* reader = CSVReader::instance();
    if (!reader) {
        // Without a reader the step still counts as finished; otherwise LoadGameTable's count
        // would never run out and its caller would wait for good.
        if (finish) finish();
        return;
    }
    // The callback holds `this` and its own copy of `finish`, so the manager has to outlive a read
    // that ends on a later frame.
    reader->ReadNew(kLoginRewardTable, [this, finish](std::optional<CSVReader::Rows> rows) {
        if (rows) {
            for (size_t i = 0; i < rows->size(); ++i) {
                const CSVReader::Row& row = (*rows)[i];
                auto day = IntCell(row, "Day", kLoginRewardTable, i);
                if (!day) continue;
                auto gold = IntCell(row, "RewardGold", kLoginRewardTable, i);
                if (!gold) continue;
                // try_emplace leaves an existing day alone, which is what makes the first row of a
                // day win.
                dayLoginRewardInfo.try_emplace(*day, TableDayLoginReward{*day, *gold});
                if (*day > lastLoginDay) lastLoginDay = *day;
            }
        }
        if (finish) finish();
    });
}

void TableManager::LoadDecoPriceTable(Callback finish) {
    decoPriceInfo.clear();
    CSVReader* reader = CSVReader::instance();
    if (!reader) {
        if (finish) finish();
        return;
    }
    // No rows at all still leads to `finish`, with the price map left empty.
    reader->ReadNew(kDecoPriceTable, [this, finish](std::optional<CSVReader::Rows> rows) {
        if (rows) {
            for (size_t i = 0; i < rows->size(); ++i) {
                const CSVReader::Row& row = (*rows)[i];
                auto decoName = TextCell(row, "DecoName", kDecoPriceTable, i);
                // Each `continue` drops the whole row at its first bad column, so a row gives one
                // log line at most and no half-filled record is kept.
                if (!decoName) continue;
                auto category = IntCell(row, "Category", kDecoPriceTable, i);
                if (!category) continue;
                auto index = IntCell(row, "Index", kDecoPriceTable, i);
                if (!index) continue;
                auto priceType = IntCell(row, "PriceType", kDecoPriceTable, i);
                if (!priceType) continue;
                auto price = IntCell(row, "Price", kDecoPriceTable, i);
                if (!price) continue;
                // The two map levels are created on first use, and rows that repeat an item are
                // all kept; GetDecoPriceInfo finds the earliest.
                decoPriceInfo[*decoName][*category].push_back(TableDecoPriceInfo{
                    *decoName, *category, *index, static_cast<PriceType>(*priceType), *price});
            }
        }
        if (finish) finish();
    });
}

const TableDayLoginReward* TableManager::GetDayLoginReward(int day) const {
    auto it = dayLoginRewardInfo.find(day);
    // The pointer leads into the map and holds until the next load of this table clears it.
    return it == dayLoginRewardInfo.end() ? nullptr : &it->second;
}

const TableDecoPriceInfo* TableManager::GetDecoPriceInfo(const std::string& decoName, int category,
                                                         int index) const {
    auto name = decoPriceInfo.find(decoName);
    if (name == decoPriceInfo.end()) return nullptr;
    auto list = name->second.find(category);
    if (list == name->second.end()) return nullptr;
    // Items are matched by their "Index" value, not by their place in the list, so the table may
    // leave gaps or change the order.
    for (const TableDecoPriceInfo& info : list->second)
        if (info.index == index) return &info;
    return nullptr;
}

std::vector<std::string> TableManager::Check() {
    std::vector<std::string> problems;
    TableManager tables;
    {
        // The capture has to exist before the loaders run, since their log lines are the findings.
        // Passing no callback is fine: the loaders test `finish` before calling it.
        engine::LogCapture log;
        tables.LoadDayLoginRewardTable(nullptr);
        tables.LoadDecoPriceTable(nullptr);
        for (const engine::LogLine& line : log.lines)
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
    }
    auto noRows = [&problems](const char* table, bool empty) {
        if (!empty) return;
        const std::string file = std::string(table) + ".csv";
        problems.push_back(file + (engine::DataFolder::Exists(file) ? ": no rows" : ": no such file"));
    };
    // The maps are looked at straight after the calls, which relies on reads that finish before
    // ReadNew returns, as they do on desktop.
    noRows(kLoginRewardTable, tables.dayLoginRewardInfo.empty());
    noRows(kDecoPriceTable, tables.decoPriceInfo.empty());
    return problems;
}

}  // namespace game
