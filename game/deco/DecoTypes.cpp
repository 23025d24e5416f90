/*
 * Enters the decoration components in the type registry, each under its own class name and with
 * Behaviour as its base. DecoitemInfoSlot has a Reflect too but no entry here, since it is a plain
 * struct and not a component.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/deco/DecoGame.h"
#include "game/deco/DecoItems.h"
#include "game/deco/DecoTrashBox.h"
#include "game/deco/ItemScale.h"
#include "game/deco/TouchToMove.h"
#include "game/deco/UIDecoCategory.h"
#include "game/deco/UIDecoItem.h"
#include "game/deco/UIDecoList.h"
#include "game/deco/UITouchLayerChange.h"

namespace game {

void RegisterDecoTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<DecoItems, Behaviour>("DecoItems");
    TypeRegistry::Register<TouchToMove, Behaviour>("TouchToMove");
    TypeRegistry::Register<DecoTrashBox, Behaviour>("DecoTrashBox");
    // ItemScale declares no Reflect of its own; its initScale is not authored but taken from the
    // transform in Start.
    TypeRegistry::Register<ItemScale, Behaviour>("ItemScale");
    TypeRegistry::Register<UITouchLayerChange, Behaviour>("UITouchLayerChange");
    TypeRegistry::Register<DecoGame, Behaviour>("DecoGame");
    TypeRegistry::Register<UIDecoList, Behaviour>("UIDecoList");
    TypeRegistry::Register<UIDecoCategory, Behaviour>("UIDecoCategory");
    TypeRegistry::Register<UIDecoItem, Behaviour>("UIDecoItem");
}

}  // namespace game
