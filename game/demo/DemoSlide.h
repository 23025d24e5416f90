#pragma once
// Slides an image's texture sideways, as clouds drifting by.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"

namespace game {

class DemoSlide : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Vector2 speed{0.05f, 0};  // texture widths per second
    static void Reflect(engine::Fields<DemoSlide>& f);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
