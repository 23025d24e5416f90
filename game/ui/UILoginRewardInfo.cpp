/*
 * Fills one day entry by comparing its day with the stored login day, and pays today's gold once.
 * SetInfo marks the reward as pending and starts a short wait; either the end of that wait or an
 * earlier GivePendingReward leads to GiveReward, which clears the mark.
 */
#include "game/ui/UILoginRewardInfo.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/app/GameManager.h"
#include "game/data/TableManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIGoldThrow.h"

namespace game {
using namespace engine;

void UILoginRewardInfo::Reflect(Fields<UILoginRewardInfo>& f) {
    f("amount", &UILoginRewardInfo::amount);
    f("check", &UILoginRewardInfo::check);
    f("index", &UILoginRewardInfo::index);
}

void UILoginRewardInfo::SetInfo(int index_) {
    index = index_;
    const int day = index + 1;
    if (const TableDayLoginReward* record = TableManager::instance().GetDayLoginReward(day); record && amount)
        amount->text = std::to_string(record->goldAmount);
    if (check) check->SetActive(false);
    const int loginDay = UserDataManager::instance()->GetLoginDay();
    // With login day 3, entries 0 and 1 (days 1 and 2) just get the tick, entry 2 goes on to
    // today's reward, and later entries stay unticked.
    if (day < loginDay) {
        if (check) check->SetActive(true);
        return;
    }
    if (day != loginDay) return;
    if (check) check->SetActive(true);
    if (auto* anim = GetComponent<Animation>()) anim->Play();
    m_rewardPending = true;
    m_wait = StartTask(GameManager::ShowWait(kRewardWait, [this] { GiveReward(true); }));
}

void UILoginRewardInfo::GivePendingReward() {
    if (!m_rewardPending) return;
    // Without this stop the wait would still run out and add the gold a second time.
    StopTask(m_wait);
    GiveReward(false);
}

void UILoginRewardInfo::GiveReward(bool throwCoins) {
    // Cleared before the lookup, so an entry without a table record also stops being pending.
    m_rewardPending = false;
    m_wait = {};
    const TableDayLoginReward* record = TableManager::instance().GetDayLoginReward(index + 1);
    if (!record) return;
    const int total = UserDataManager::instance()->AddGold(record->goldAmount);
    if (throwCoins && UIGoldThrow::IsInstance())
        UIGoldThrow::instance()->AccuireItem(record->goldAmount, total, transform()->position());
    else if (UIGlobal::IsInstance())
        UIGlobal::instance()->SetGoldInfo();
}

}  // namespace game
