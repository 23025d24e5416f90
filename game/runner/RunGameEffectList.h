#pragma once
// The idle copies of an effect that the runner's character and its unicorn keep: ten per template, used
// front first, each busy for 2 s after it starts.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace game {

/// How many copies of a template are made.
inline constexpr int kRunGameEffectCount = 10;
/// How long a started copy stays out of its list.
inline constexpr float kRunGameEffectBusyTime = 2;

/// Hides `effectTemplate` and appends its hidden copies to `effectList`, each under the template's
/// parent with the template's local scale.
void MakeEffectCopies(engine::GameObject* effectTemplate,
                      std::vector<engine::Ref<engine::GameObject>>& effectList);
/// Takes the front copy out of `effectList`, places it at `position` and starts its Effect; returns it
/// for the owner to append again once it is free (none when the list is empty).
engine::Ref<engine::GameObject> PlayFrontEffect(std::vector<engine::Ref<engine::GameObject>>& effectList,
                                                engine::Vector3 position);

}  // namespace game
