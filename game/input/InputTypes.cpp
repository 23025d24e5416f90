#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/TouchInput.h"
#include "game/input/UITouchInput.h"

namespace game {

void RegisterInputTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<BaseTouchMove, Behaviour>("BaseTouchMove");
    TypeRegistry::Register<TouchInput, Behaviour>("TouchInput");
    TypeRegistry::Register<UITouchInput, Behaviour>("UITouchInput");
}

}  // namespace game
