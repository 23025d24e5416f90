#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/ui/RewardGold.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIGoldThrow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINumericChange.h"
#include "game/ui/UIParentalGate.h"

namespace game {

void RegisterUITypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<UIGlobal, Behaviour>("UIGlobal");
    TypeRegistry::Register<UIManager, Behaviour>("UIManager");
    TypeRegistry::Register<UINumericChange, Behaviour>("UINumericChange");
    TypeRegistry::Register<UIGoldThrow, Behaviour>("UIGoldThrow");
    TypeRegistry::Register<RewardGold, Behaviour>("RewardGold");
    TypeRegistry::Register<UIParentalGate, Behaviour>("UIParentalGate");
}

}  // namespace game
