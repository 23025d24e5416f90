#pragma once
// The scale marker of a placed free item: scales it relative to its own scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace game {

class ItemScale : public engine::Behaviour {
  public:
    /// The item's local scale before its first frame.
    engine::Vector3 initScale = engine::Vector3::one();

    /// The local scale becomes initScale times `scale`.
    void SetScale(float scale);

  protected:
    void Start() override;
};

}  // namespace game
