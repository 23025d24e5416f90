#pragma once
// The game's component and record types, registered with the engine's type registry by name.
namespace game {

/// Registers every game type; the player calls it once before loading a scene.
void RegisterTypes();

}  // namespace game
