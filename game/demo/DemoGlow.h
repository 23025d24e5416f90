#pragma once
// Lights an image up while its object's trigger touches another: a tint, and a halo of light shown over it.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"

namespace game {

class DemoGlow : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    engine::Color glowColor{1, 0.95f, 0.4f, 1};
    /// Shown while lit (a soft light over the image); may be none.
    engine::Ref<engine::GameObject> halo;
    static void Reflect(engine::Fields<DemoGlow>& f);

    /// Contacts under way; the glow stays while any lasts.
    int touching() const { return m_touching; }

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    void Show();
    engine::Color m_restColor;
    int m_touching = 0;
};

}  // namespace game
