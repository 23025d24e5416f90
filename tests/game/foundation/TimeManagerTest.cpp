// The game clock: scaled frame time summed each frame, and the local calendar day counted from
// 1 January 2019.
#include "game/foundation/TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/core/Time.h"
#include "engine/platform/Player.h"

namespace {
using game::TimeManager;

// Builds a calendar time from ordinary numbers. std::tm counts years from 1900 and months from 0,
// so 10 March 2024 is stored as year 124, month 2, day 10.
std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value says that it is unknown whether daylight saving applies, so a conversion
    // has to work it out from the date.
    t.tm_isdst = -1;
    return t;
}

class TimeManagerTest : public testing::Test {
  protected:
    // The injected clock is static and may refer to a local variable of the test that set it, so
    // it has to be removed before the next test.
    void TearDown() override { TimeManager::SetLocalClock(nullptr); }
    engine::Player player;
    // Declared after the player because members are initialised in order, and the manager has to
    // be made while a player exists.
    TimeManager* clock = TimeManager::instance();
};

TEST_F(TimeManagerTest, SumsTheScaledFrameTimeAndStandsStillAtTimeScaleZero) {
    EXPECT_EQ(clock->scaledGameTime, 0);
    engine::Time::timeScale = 0.5f;
    // A step is 1/60 s, so 60 steps make one second, which counts as 0.5 at half speed.
    player.Step(60);
    EXPECT_NEAR(clock->scaledGameTime, 0.5f, 1e-4f);
    engine::Time::timeScale = 0;
    player.Step(60);
    EXPECT_NEAR(clock->scaledGameTime, 0.5f, 1e-4f);
    engine::Time::timeScale = 1;
    player.StepWith(0.25f);
    EXPECT_NEAR(clock->scaledGameTime, 0.75f, 1e-4f);
}

// Reads the clock in its Update, which must already hold the current frame's time.
class Reader : public engine::Behaviour {
  public:
    std::vector<float> seen;

  protected:
    void Start() override { StartTask(Read()); }

  private:
    engine::FrameTask Read() {
        for (;;) {
            // Waits before the first reading, so the frame in which Start runs adds no value to
            // the list.
            co_await engine::NextFrame{};
            seen.push_back(TimeManager::instance()->scaledGameTime);
        }
    }
};

TEST_F(TimeManagerTest, FrameTasksThatResumeReadTheCurrentFramesValue) {
    player.Step();  // the clock's Start
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<Reader>();
    // The clock has counted one frame already. The reader starts its task in frame 2 and reads in
    // frames 3 and 4, so three steps give two readings: 3 and 4 frame times.
    player.Step(3);
    ASSERT_EQ(reader->seen.size(), 2u);
    EXPECT_FLOAT_EQ(reader->seen[0], 3 * player.frameTime());
    EXPECT_FLOAT_EQ(reader->seen[1], 4 * player.frameTime());
}

struct DayCase {
    std::tm local;
    int day;
};

// Joins the fixture, with its player and clock reset, to the date parameters.
class TimeManagerDayTest : public TimeManagerTest, public testing::WithParamInterface<DayCase> {};

TEST_P(TimeManagerDayTest, CountsWholeDaysFromTheFirstOfJanuary2019) {
    std::tm now = GetParam().local;
    TimeManager::SetLocalClock([now] { return now; });
    EXPECT_EQ(clock->GetCurrentDay(), GetParam().day);
}

// Both leap days are covered: 1 March 2020 is 365 + 31 + 29 = 425, and 10 March 2024 is 5 * 365 +
// 1 + 31 + 29 + 9 = 1895. Noon on 30 December 2018 is 1.5 days before the epoch and truncates to
// -1.
INSTANTIATE_TEST_SUITE_P(
    Dates, TimeManagerDayTest,
    testing::Values(DayCase{Local(2019, 1, 1, 0, 0, 0), 0}, DayCase{Local(2019, 1, 1, 23, 59, 59), 0},
                    DayCase{Local(2019, 1, 2, 0, 0, 0), 1}, DayCase{Local(2020, 3, 1, 0, 0, 0), 425},
                    DayCase{Local(2024, 3, 10, 12, 0, 0), 1895},
                    // Before the epoch the seconds truncate toward zero: the last day of 2018 is day 0 too.
                    DayCase{Local(2018, 12, 31, 12, 0, 0), 0}, DayCase{Local(2018, 12, 30, 12, 0, 0), -1}));

TEST_F(TimeManagerTest, TheDayTurnsAtLocalMidnightAndFollowsTheClockBackwards) {
    std::tm now = Local(2024, 3, 10, 23, 59, 59);
    // Captured by reference, so each assignment to `now` below moves the clock without injecting
    // it again.
    TimeManager::SetLocalClock([&now] { return now; });
    EXPECT_EQ(clock->GetCurrentDay(), 1895);
    now = Local(2024, 3, 11, 0, 0, 0);  // one second later
    EXPECT_EQ(clock->GetCurrentDay(), 1896);
    now = Local(2024, 3, 9, 8, 0, 0);  // the device's clock set back
    EXPECT_EQ(clock->GetCurrentDay(), 1894);
}

TEST_F(TimeManagerTest, WithoutAnInjectedClockTheDeviceLocalDateCounts) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    // Rebuilds the local date as a plain calendar day, so the difference is a whole number of days
    // and the hours of a daylight saving change cannot shift it.
    auto today = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    int expected = static_cast<int>((today - sys_days{year{2019} / 1 / 1}).count());
    EXPECT_EQ(clock->GetCurrentDay(), expected);
}

}  // namespace
