/*
 * Registers the advertising and analytics components by name, with Behaviour given as the base
 * although their headers derive them from SceneSingleton.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/services/AdManager.h"
#include "game/services/AdProvider.h"
#include "game/services/AnalyticsService.h"

namespace game {

void RegisterServicesTypes() {
    engine::TypeRegistry::Register<AdManager, engine::Behaviour>("AdManager");
    engine::TypeRegistry::Register<AdProvider, engine::Behaviour>("AdProvider");
    engine::TypeRegistry::Register<AnalyticsService, engine::Behaviour>("AnalyticsService");
}

}  // namespace game
