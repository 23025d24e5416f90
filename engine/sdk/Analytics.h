#pragma once
// A local stand-in for a mobile analytics service, with the shape such services have: a check of the
// device's prerequisites that completes later, on a worker thread, with a status; a default app instance
// whose first use starts the service; events by name with parameters; user properties; and failures
// raised as exceptions for names the service does not accept.
//
// It never opens a socket and keeps nothing. Only when the settings' `analyticsLog` is true does it append
// the events and properties it is given, once started, to kEventFile in the user folder, for developers.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/EnumNames.h"

namespace engine {

/// The answer of the prerequisite check; Available (0) means the service can start.
enum class AnalyticsStatus {
    Available = 0,
    UnavailableMissing,
    UnavailableDisabled,
    UnavailableUpdateRequired
};
std::span<const EnumEntry> EnumNames(AnalyticsStatus);
/// The printable name of a status ("Available", "UnavailableMissing", ...; "Unknown" for other numbers).
const char* StatusName(AnalyticsStatus status);

/// One named value of an event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsApp {
  public:
    /// The developers' event file in the user folder.
    static constexpr const char* kEventFile = "analytics-events.txt";

    /// Checks the prerequisites on a worker thread and calls `done` there with the status (see
    /// SetCheckStatus). Never calls `done` before it returns.
    static void CheckPrerequisitesAsync(std::function<void(AnalyticsStatus)> done);
    /// The default instance; the first call starts the service.
    static AnalyticsApp& DefaultInstance();
    /// Whether the service has started.
    static bool IsStarted();

    /// The status the next checks answer (Available unless set); for trying the failure path.
    static void SetCheckStatus(AnalyticsStatus status);
    /// Waits for every check still running (their `done` has returned afterwards).
    static void WaitForChecks();
    /// Waits for the checks, stops the service and answers Available again (the end of a run).
    static void Reset();

  private:
    AnalyticsApp() = default;
};

/// The service's calls. Before the service has started they are dropped. A name that is empty, longer
/// than 40 bytes, not starting with a letter, or holding anything but letters, digits and '_' is refused
/// with std::invalid_argument; so is an event with more than 25 parameters.
class Analytics {
  public:
    static constexpr std::size_t kMaxNameLength = 40;
    static constexpr std::size_t kMaxParameters = 25;

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, const char* value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int32_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    static void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
    /// Sets a property of the user; the value is refused past 100 bytes.
    static void SetUserProperty(std::string_view name, std::string_view property);
};

}  // namespace engine
