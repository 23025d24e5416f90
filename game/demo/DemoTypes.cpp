/*
 * Registers the demo's components with the type registry, each under its class name and with
 * Behaviour as its base; a new demo component needs its own line here.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/demo/DemoCounter.h"
#include "game/demo/DemoDrag.h"
#include "game/demo/DemoGlow.h"
#include "game/demo/DemoSlide.h"

namespace game {

void RegisterDemoTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<DemoDrag, Behaviour>("DemoDrag");
    TypeRegistry::Register<DemoGlow, Behaviour>("DemoGlow");
    TypeRegistry::Register<DemoCounter, Behaviour>("DemoCounter");
    TypeRegistry::Register<DemoSlide, Behaviour>("DemoSlide");
}

}  // namespace game
