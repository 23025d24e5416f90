#include "game/GameTypes.h"

#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/demo/DemoCounter.h"
#include "game/demo/DemoDrag.h"
#include "game/demo/DemoGlow.h"
#include "game/demo/DemoSlide.h"

namespace game {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();  // game types name engine bases
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<DemoDrag, Behaviour>("DemoDrag");
    TypeRegistry::Register<DemoGlow, Behaviour>("DemoGlow");
    TypeRegistry::Register<DemoCounter, Behaviour>("DemoCounter");
    TypeRegistry::Register<DemoSlide, Behaviour>("DemoSlide");
}

}  // namespace game
