#pragma once
// The game clock the timed frame tasks measure themselves by, and the calendar day number of the daily
// login reward.
#include <ctime>
#include <functional>

#include "engine/data/FieldsFwd.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class TimeManager : public SceneSingleton<TimeManager> {
  public:
    /// Sum of the scaled frame durations since the clock was made; stands still at time scale 0.
    float scaledGameTime = 0;

    /// Days since 1 January 2019, 00:00 local time; changes at local midnight.
    int GetCurrentDay() const;

    /// The local date and time GetCurrentDay reads (nullptr: the device's). Tests set it.
    using LocalClock = std::function<std::tm()>;
    static void SetLocalClock(LocalClock clock);

    static void Reflect(engine::Fields<TimeManager>& f);

  protected:
    void Update() override;
};

}  // namespace game
