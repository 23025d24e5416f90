/*
 * Enters the foundation components in the type registry, each under a text name and with its base
 * type. Nothing here registers itself at static initialisation, so the names exist only once
 * RegisterFoundationTypes has been called. A new component of this folder needs its include above
 * and a line in that function.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/foundation/ActivePlayAnim.h"
#include "game/foundation/Effect.h"
#include "game/foundation/FPSPrint.h"
#include "game/foundation/TimeManager.h"
#include "game/foundation/TweenCurve.h"
#include "game/foundation/TweenCurveMeshColor.h"
#include "game/foundation/TweenCurvePosition.h"
#include "game/foundation/TweenCurveRotation.h"
#include "game/foundation/TweenCurveScale.h"
#include "game/foundation/TweenCurveScreenPositionUI.h"
#include "game/foundation/TweenCurveScreenPositionWorld.h"
#include "game/foundation/TweenCurveSpriteColor.h"
#include "game/foundation/TweenCurveUIColor.h"
#include "game/foundation/TweenCurveUITextAlpha.h"

namespace game {

void RegisterFoundationTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    // The text name is separate from the class: renaming the class in C++ leaves the string as it
    // was, and data or code using the old string depends on it staying the same.
    TypeRegistry::Register<Effect, Behaviour>("Effect");
    TypeRegistry::Register<ActivePlayAnim, Behaviour>("ActivePlayAnim");
    TypeRegistry::Register<FPSPrint, Behaviour>("FPSPrint");
    TypeRegistry::Register<TimeManager, Behaviour>("TimeManager");
    TypeRegistry::Register<TweenCurve, Behaviour>("TweenCurve");
    // From here on the base given is TweenCurve instead of Behaviour, which ties the nine specific
    // tweens to the common type registered just before them.
    TypeRegistry::Register<TweenCurvePosition, TweenCurve>("TweenCurvePosition");
    TypeRegistry::Register<TweenCurveScale, TweenCurve>("TweenCurveScale");
    TypeRegistry::Register<TweenCurveRotation, TweenCurve>("TweenCurveRotation");
    TypeRegistry::Register<TweenCurveMeshColor, TweenCurve>("TweenCurveMeshColor");
    TypeRegistry::Register<TweenCurveSpriteColor, TweenCurve>("TweenCurveSpriteColor");
    TypeRegistry::Register<TweenCurveUIColor, TweenCurve>("TweenCurveUIColor");
    TypeRegistry::Register<TweenCurveUITextAlpha, TweenCurve>("TweenCurveUITextAlpha");
    TypeRegistry::Register<TweenCurveScreenPositionUI, TweenCurve>("TweenCurveScreenPositionUI");
    TypeRegistry::Register<TweenCurveScreenPositionWorld, TweenCurve>("TweenCurveScreenPositionWorld");
}

}  // namespace game
