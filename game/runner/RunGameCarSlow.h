#pragma once
// Marks an obstacle that slows the run when the character's car hits it.
#include "engine/core/Behaviour.h"

namespace game {

class RunGameCarSlow : public engine::Behaviour {};

}  // namespace game
