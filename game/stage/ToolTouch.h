#pragma once
// A carrying tool: picks up one attachable item at a time on contact and fills the fill events it touches;
// plays its success effect where an item is delivered.
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/Tool.h"

namespace game {

class ToolTouch : public Tool {
  public:
    /// Template of the effect played when an item is delivered; may be absent.
    engine::Ref<engine::GameObject> successEffect;
    /// The item carried, or the fill event last touched; while set nothing further is picked up.
    engine::Ref<engine::GameObject> attachItem;
    /// The copy of the success effect.
    engine::Ref<engine::GameObject> effectCreate;

    /// Called by a delivered item: the tool lets go and plays its effect at the item.
    void Dettach(engine::GameObject* item);

    static void Reflect(engine::Fields<ToolTouch>& f);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
};

}  // namespace game
