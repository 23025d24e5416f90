#pragma once
// A scratch card: a picture the child rubs with the finger (RemoveImage2 on a UI picture, or RemoveImage on
// a world picture) is done once enough of it is rubbed. Then it fills its event (the step counts the card),
// and what the card hid comes out whole, playing its clip; until its step starts the card waits.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class TouchToFill;

class ScratchCard : public engine::Behaviour {
  public:
    /// The rubbed picture: carries a RemoveImage2 or a RemoveImage.
    engine::Ref<engine::GameObject> card;
    /// The step's event the card fills once done.
    engine::Ref<TouchToFill> scratch;
    /// Shown when the card is done: the whole find.
    engine::Ref<engine::GameObject> reveal;
    /// The share of the card to rub before it is done.
    float clearRatio = 0.5f;
    /// Points looked at along each side of the card, to measure the rubbed share.
    int samples = 16;
    bool cleared = false;

    /// The share of the sample points rubbed so far, 0 to 1.
    float Rubbed() const;

    static void Reflect(engine::Fields<ScratchCard>& f);

  protected:
    void LateUpdate() override;
};

}  // namespace game
