#pragma once
// A picture whose texture slides on and on (drifting clouds, running water).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Material.h"

namespace game {

class UITextureScroll : public engine::Behaviour {
  public:
    /// The texture property that slides.
    static constexpr const char* kTexture = "_BumpTex";

    /// Texture units per second.
    engine::Vector2 speed{0.01f, 0};
    /// The material of its picture.
    std::shared_ptr<engine::Material> mat;
    /// The offset so far.
    engine::Vector2 scroll;

    static void Reflect(engine::Fields<UITextureScroll>& f);

  protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
