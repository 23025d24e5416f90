#pragma once
// The completion effect of an event or a tool: its template is hidden, and a hidden copy waits beside it
// (under the template's parent, or under the stage setting when the template has none), 5 units nearer
// the camera than the owner, to be played once with Effect::StartPlay(true).
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

namespace game {

/// Hides `effectTemplate` and returns its hidden copy at `worldPosition` with z − 5 and the template's
/// local scale; nullptr without a template.
engine::GameObject* CreateEffectCopy(engine::GameObject* effectTemplate, engine::Vector3 worldPosition);
/// Moves the copy to `worldPosition` with z − 5 and plays its Effect (nothing without a copy).
void PlayEffectCopy(engine::GameObject* effectCopy, engine::Vector3 worldPosition);

}  // namespace game
