#pragma once
// The coin throw: when gold is earned, coin icons fly from the place of the reward to the gold display;
// when the last one arrives the gold sound plays and the counter counts up. Lives for the whole run.
#include <deque>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/TweenCurveScreenPositionUI.h"

namespace game {

class UIGoldThrow : public SceneSingleton<UIGoldThrow> {
  public:
    /// How many coins the pool holds before the first throw.
    static constexpr int kPoolSize = 10;

    /// Template of one flying coin.
    engine::Ref<engine::GameObject> uiGoldIcon;
    /// Played when the coins have arrived.
    std::shared_ptr<engine::AudioClip> goldAddSound;
    /// Supplies the timing curve and speed of every coin's flight.
    engine::Ref<TweenCurveScreenPositionUI> curve;
    /// Idle coins: the front goes out first, returned coins go to the back.
    std::deque<engine::Ref<engine::GameObject>> effectList;

    /// Throws the coins for `amount` gold from the world position `startPos` to the gold display; when all
    /// have arrived, plays the gold sound and sets the counter to `currentAmount`. No coins, nothing at all.
    void AccuireItem(int amount, int currentAmount, engine::Vector3 startPos);
    /// Plays goldAddSound once as an effect sound.
    void PlayGoldSound();
    /// The first idle coin, or a new deactivated copy of the template when the pool is empty (none without
    /// a template).
    engine::GameObject* GetGoldUI();
    /// Deactivates a coin and puts it at the back of the pool.
    void ReturnGoldUI(engine::GameObject* ui);
    /// Flies `item` from where it is to the screen point `target` on the overlay's camera with the timing of
    /// `curve`; `finish` is called when it arrives.
    void StartAttach(engine::Vector3 target, TweenCurveScreenPositionUI* curve, engine::GameObject* item,
                     Callback finish);
    /// How many coins `amount` gold throws: up to 9 one each, then fewer per gold.
    static int CoinCount(int amount);

    static void Reflect(engine::Fields<UIGoldThrow>& f);

  protected:
    void Start() override;
};

}  // namespace game
