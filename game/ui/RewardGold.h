#pragma once
// Placed on a rewarding scene object (a step, a drag event, a runner item): adds its gold to the purse and
// throws the coins from its position to the gold counter.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class RewardGold : public engine::Behaviour {
  public:
    /// Gold given.
    std::int32_t rewardAmount = 0;
    /// Where the coins start instead of this object; optional.
    engine::Ref<engine::GameObject> goldStartPos;

    /// Stores the gold at once, then throws the coins; the counter catches up when the last one arrives.
    void AddGold();

    static void Reflect(engine::Fields<RewardGold>& f);
};

}  // namespace game
