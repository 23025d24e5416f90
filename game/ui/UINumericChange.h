#pragma once
// A number text that counts from the value it shows to a new value.
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Text.h"

namespace game {

class UINumericChange : public engine::Behaviour {
  public:
    /// Seconds between two shown values, and the weight added each time.
    static constexpr float kStep = 0.016666f;
    /// The weight after which the final number shows.
    static constexpr float kEnd = 0.2f;

    /// The number text: this object's own text component.
    engine::Ref<engine::Text> textField;
    /// The running count task; empty when none runs.
    engine::TaskHandle ShowTotalScore;

    /// Shows `number`: counts from the shown value when this object is active, at once otherwise.
    void SetNumber(int number);
    /// The count task: shows current + (number − current) × t for t = 0, kStep, … while t ≤ kEnd, then
    /// `number`.
    engine::FrameTask ShowScore(int current, int number);

    static void Reflect(engine::Fields<UINumericChange>& f);

  protected:
    void Awake() override;
    /// A count cut short by hiding the text ends on its number, as a hidden text shows it at once.
    void OnDisable() override;

  private:
    void Show(int value);

    int m_target = 0;  // the number the running count goes to
};

}  // namespace game
