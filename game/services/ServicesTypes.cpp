#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/services/AnalyticsService.h"

namespace game {

void RegisterServicesTypes() {
    engine::TypeRegistry::Register<AnalyticsService, engine::Behaviour>("AnalyticsService");
}

}  // namespace game
