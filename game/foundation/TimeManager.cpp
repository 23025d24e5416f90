#include "game/foundation/TimeManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {
namespace {
TimeManager::LocalClock& Clock() {
    static TimeManager::LocalClock clock;
    return clock;
}

std::tm DeviceLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Seconds of a local wall-clock reading counted from 1970-01-01 00:00 of the same wall clock.
double WallSeconds(const std::tm& t) {
    std::int64_t days = DaysFromCivil(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1),
                                      static_cast<unsigned>(t.tm_mday));
    return static_cast<double>(days) * 86400.0 + t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec;
}
}  // namespace

void TimeManager::Reflect(engine::Fields<TimeManager>& f) {
    f("scaledGameTime", &TimeManager::scaledGameTime);
}

void TimeManager::SetLocalClock(LocalClock clock) { Clock() = std::move(clock); }

void TimeManager::Update() { scaledGameTime += engine::Time::deltaTime; }

int TimeManager::GetCurrentDay() const {
    std::tm now = Clock() ? Clock()() : DeviceLocalTime();
    std::tm epoch{};
    epoch.tm_year = 2019 - 1900;
    epoch.tm_mon = 0;
    epoch.tm_mday = 1;
    // Both readings are local wall-clock times, so the day turns at local midnight.
    double seconds = WallSeconds(now) - WallSeconds(epoch);
    // A clock set beyond 2087 (or before 1951) would overflow the 32-bit count: hold it at the limit.
    using Limits = std::numeric_limits<std::int32_t>;
    seconds = std::clamp(seconds, static_cast<double>(Limits::min()), static_cast<double>(Limits::max()));
    auto whole = static_cast<std::int32_t>(seconds);
    return whole / 86400;
}

}  // namespace game
