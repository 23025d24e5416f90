/*
 * Enters the input components in the type registry, each with a base type and a text name that
 * equals its class name. Nothing is registered until RegisterInputTypes is called.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/InputCore.h"
#include "game/input/InputManager.h"
#include "game/input/InputManagerBase.h"
#include "game/input/InputMouse.h"
#include "game/input/InputTouch.h"
#include "game/input/InputTouch2Player.h"
#include "game/input/PressLift.h"
#include "game/input/TouchInput.h"
#include "game/input/TouchMoveController.h"
#include "game/input/UITouchInput.h"

namespace game {

void RegisterInputTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    // The name is a separate string, so renaming the class does not change it; the two have to be
    // edited together to stay equal.
    TypeRegistry::Register<BaseTouchMove, Behaviour>("BaseTouchMove");
    TypeRegistry::Register<PressLift, Behaviour>("PressLift");
    TypeRegistry::Register<TouchInput, Behaviour>("TouchInput");
    TypeRegistry::Register<UITouchInput, Behaviour>("UITouchInput");
    // Listed before InputMouse, InputTouch2Player and InputTouch, which name it as their base; a
    // new core placed below it keeps the base-first order.
    TypeRegistry::Register<InputCore, Behaviour>("InputCore");
    TypeRegistry::Register<InputMouse, InputCore>("InputMouse");
    TypeRegistry::Register<InputTouch2Player, InputCore>("InputTouch2Player");
    TypeRegistry::Register<InputTouch, InputCore>("InputTouch");
    TypeRegistry::Register<InputManagerBase, Behaviour>("InputManagerBase");
    TypeRegistry::Register<InputManager, Behaviour>("InputManager");
    TypeRegistry::Register<TouchMoveController, Behaviour>("TouchMoveController");
}

}  // namespace game
