/*
 * Makes the stage's component classes known to the type registry, each under a string name and
 * with the base class it extends. The tools that specialise Tool name it as their base and follow
 * it in the list; the other classes name Behaviour directly.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/stage/EventBase.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"
#include "game/stage/TapReaction.h"
#include "game/stage/Tool.h"
#include "game/stage/ToolAnim.h"
#include "game/stage/ToolBrush.h"
#include "game/stage/ToolBrushCollider.h"
#include "game/stage/ToolTouch.h"
#include "game/stage/TouchTarget.h"
#include "game/stage/TutorialHint.h"

namespace game {

void RegisterStageTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<GameSetting, Behaviour>("GameSetting");
    TypeRegistry::Register<GameStage, Behaviour>("GameStage");
    TypeRegistry::Register<GameStep, Behaviour>("GameStep");
    TypeRegistry::Register<TutorialHint, Behaviour>("TutorialHint");
    TypeRegistry::Register<TapReaction, Behaviour>("TapReaction");
    TypeRegistry::Register<EventBase, Behaviour>("EventBase");
    TypeRegistry::Register<TouchTarget, Behaviour>("TouchTarget");
    TypeRegistry::Register<Tool, Behaviour>("Tool");
    // The second template argument has to match the real C++ base: ToolAnim, ToolBrush and
    // ToolTouch derive from Tool, whereas ToolBrushCollider is a plain Behaviour.
    TypeRegistry::Register<ToolAnim, Tool>("ToolAnim");
    TypeRegistry::Register<ToolBrush, Tool>("ToolBrush");
    TypeRegistry::Register<ToolTouch, Tool>("ToolTouch");
    TypeRegistry::Register<ToolBrushCollider, Behaviour>("ToolBrushCollider");
}

}  // namespace game
