#pragma once
// The trash box of a decoration game: grows while a free item is held over it and swallows the item when
// it is let go there (or when the item touches it).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class DecoGame;
class ItemScale;

class DecoTrashBox : public engine::Behaviour {
  public:
    /// An item nearer than this (world units, depth dropped) is over the box.
    float distance = 2;
    /// The box's scale factor while an item is over it.
    float scaleValue = 1.5f;
    engine::Ref<DecoGame> game;
    /// The box's local scale before its first frame.
    engine::Vector3 initScale = engine::Vector3::one();

    void SetDecoGame(DecoGame* decoGame);
    /// Over the box: grows, or with `destroy` swallows the item; elsewhere: its own scale again.
    void CheckItem(ItemScale* item, bool destroy);

    static void Reflect(engine::Fields<DecoTrashBox>& f);

  protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
