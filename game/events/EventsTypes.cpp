/*
 * Registers the event components with the type registry, each under its class name and with its
 * base class. Step events are entered under EventBase, while helpers such as masks, pages and the
 * easel go directly under Behaviour.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/events/BrushTarget.h"
#include "game/events/ButtonToFill.h"
#include "game/events/Easel.h"
#include "game/events/ImageDrawing.h"
#include "game/events/RemoveImage.h"
#include "game/events/RemoveImage2.h"
#include "game/events/ScratchCard.h"
#include "game/events/TouchToAlpha.h"
#include "game/events/TouchToAnim.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToBrush.h"
#include "game/events/TouchToBrushTarget.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToFill.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/events/TouchToReward.h"

namespace game {

void RegisterEventsTypes() {
    // The name is a plain string that the compiler does not compare with the class, so renaming a
    // class means changing both by hand.
    engine::TypeRegistry::Register<ButtonToFill, EventBase>("ButtonToFill");
    engine::TypeRegistry::Register<TouchToPoint, EventBase>("TouchToPoint");
    engine::TypeRegistry::Register<TouchToPoints, EventBase>("TouchToPoints");
    engine::TypeRegistry::Register<TouchToCollision, EventBase>("TouchToCollision");
    engine::TypeRegistry::Register<TouchToAttach, EventBase>("TouchToAttach");
    engine::TypeRegistry::Register<TouchToFill, EventBase>("TouchToFill");
    engine::TypeRegistry::Register<TouchToAnim, EventBase>("TouchToAnim");
    engine::TypeRegistry::Register<TouchToAlpha, EventBase>("TouchToAlpha");
    engine::TypeRegistry::Register<TouchToReward, EventBase>("TouchToReward");
    engine::TypeRegistry::Register<TouchToBrush, EventBase>("TouchToBrush");
    // BrushTarget reports its clear through a plain callback and is no step event, hence Behaviour
    // as its base.
    engine::TypeRegistry::Register<BrushTarget, engine::Behaviour>("BrushTarget");
    engine::TypeRegistry::Register<TouchToBrushTarget, EventBase>("TouchToBrushTarget");
    engine::TypeRegistry::Register<ImageDrawing, engine::Behaviour>("ImageDrawing");
    engine::TypeRegistry::Register<RemoveImage, engine::Behaviour>("RemoveImage");
    engine::TypeRegistry::Register<RemoveImage2, engine::Behaviour>("RemoveImage2");
    // EaselCrayon has no entry of its own here: it is a plain struct held by value in the easel's
    // list, not a component.
    engine::TypeRegistry::Register<Easel, engine::Behaviour>("Easel");
    engine::TypeRegistry::Register<ScratchCard, engine::Behaviour>("ScratchCard");
}

}  // namespace game
