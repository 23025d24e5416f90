#pragma once
// Blends the colour of a mesh renderer's own material from `From` to `To`.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class TweenCurveMeshColor : public TweenCurve {
  public:
    /// Whose material changes colour; its own object's mesh renderer when none is set at creation.
    engine::Ref<engine::MeshRenderer> target;
    engine::Color From = engine::Color::white();
    engine::Color To = engine::Color::white();
    /// The material colour captured at play.
    engine::Color origin;

    static void Reflect(engine::Fields<TweenCurveMeshColor>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// Not clamped: a curve that overshoots carries the colour past `To`.
    void OnUpdate(float factor) override;
    bool OnPlay() override;

  private:
    // The renderer's material made its own on first use, so renderers sharing the file keep their colour.
    engine::Material& OwnMaterial();
    std::shared_ptr<engine::Material> m_own;
};

}  // namespace game
