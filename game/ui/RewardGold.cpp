/*
 * Books a reward and starts its coin throw, passing on the new total and the start point.
 */
#include "game/ui/RewardGold.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIGoldThrow.h"

namespace game {
using namespace engine;

void RewardGold::Reflect(Fields<RewardGold>& f) {
    f("rewardAmount", &RewardGold::rewardAmount);
    f("goldStartPos", &RewardGold::goldStartPos);
    f.Method("AddGold", &RewardGold::AddGold);
}

void RewardGold::AddGold() {
    Vector3 start = goldStartPos ? goldStartPos->transform()->position() : transform()->position();
    // Depth is dropped, so the coins start on the plane z = 0 wherever the rewarding object
    // stands.
    start.z = 0;
    int current = 0;
    if (UserDataManager::IsInstance()) {
        UserDataManager::instance()->AddGold(rewardAmount);
        // Read after the addition, so the counter ends on a total that includes this reward.
        current = UserDataManager::instance()->GetGold();
    }
    if (UIGoldThrow::IsInstance()) UIGoldThrow::instance()->AccuireItem(rewardAmount, current, start);
}

}  // namespace game
