#pragma once
// Starts the analytics service at launch and passes events and user properties to it. The game itself logs
// nothing: what the service records once it runs is the service's business.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/sdk/Analytics.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class AnalyticsService : public SceneSingleton<AnalyticsService> {
  public:
    /// Asks the service to check the device's prerequisites; when that check completes (possibly on a
    /// worker thread) with status available the service's default instance starts it, otherwise one error
    /// line names the status and the game goes on without analytics.
    void InitAnalytics();

    // Each passes its arguments unchanged to the service and swallows what it raises: logging can never
    // disturb the game.
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName,
                         std::string_view parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int32_t parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t parameterValue);
    static void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
    static void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters);
    static void SetUserProperty(std::string_view name, std::string_view property);

  protected:
    void Start() override;
};

}  // namespace game
