#pragma once
// The lobby's scroll view: the engine's, dragged with inertia and elastic ends; and the marker of the
// items inside it.
#include "engine/core/Behaviour.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class LobbyScrollView : public engine::ScrollRect {
  public:
    void OnBeginDrag(engine::PointerEventData& eventData) override { ScrollRect::OnBeginDrag(eventData); }
};

/// Marks an item inside the lobby's scroll view.
class UIScrollViewItem : public engine::Behaviour {};

}  // namespace game
