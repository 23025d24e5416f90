#pragma once
// One row of the daily login reward table.

namespace game {

struct TableDayLoginReward {
    /// Login day of the reward cycle, 1 for the first day.
    int day = 0;
    /// Gold given on that day.
    int goldAmount = 0;
};

}  // namespace game
