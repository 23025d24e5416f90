/*
 * Forwards events and user properties to the analytics service through one wrapper that keeps
 * exceptions from the caller. Start-up is separate: InitAnalytics begins an asynchronous check,
 * and its completion either brings up the service or logs why it cannot. The logging calls do not
 * wait for that check or look at its outcome.
 */
#include "game/services/AnalyticsService.h"

#include <string>

#include "engine/core/Debug.h"

namespace game {
using namespace engine;

namespace {
// Runs the call before returning, which is why the callers' lambdas can capture their arguments by
// reference. Only what is thrown during the call is caught, not something raised later on another
// thread.
template <class F>
void Swallowing(F call) {
    try {
        call();
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing of the service may reach the game
    }
}
}  // namespace

void AnalyticsService::Start() { Object::DontDestroyOnLoad(gameObject()); }

void AnalyticsService::InitAnalytics() {
    // The completion may run on a worker thread: it touches no game object, it only logs or starts.
    AnalyticsApp::CheckPrerequisitesAsync([](AnalyticsStatus status) {
        if (status != AnalyticsStatus::Available) {
            Debug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                            StatusName(status));
            return;
        }
        // Called for its effect of creating the default instance; the return value is not needed.
        AnalyticsApp::DefaultInstance();
    });
}

void AnalyticsService::LogEvent(std::string_view name) {
    Swallowing([&] { Analytics::LogEvent(name); });
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view parameterValue) {
    Swallowing([&] { Analytics::LogEvent(name, parameterName, parameterValue); });
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::int32_t parameterValue) {
    Swallowing([&] { Analytics::LogEvent(name, parameterName, parameterValue); });
}

// The integer widths have separate overloads so that a std::int64_t such as 3000000000, above the
// 32-bit maximum of 2147483647, arrives whole.
void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::int64_t parameterValue) {
    Swallowing([&] { Analytics::LogEvent(name, parameterName, parameterValue); });
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                double parameterValue) {
    Swallowing([&] { Analytics::LogEvent(name, parameterName, parameterValue); });
}

// The span does not own the parameters, so the caller's array must outlive this call.
void AnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Swallowing([&] { Analytics::LogEvent(name, parameters); });
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view property) {
    Swallowing([&] { Analytics::SetUserProperty(name, property); });
}

}  // namespace game
