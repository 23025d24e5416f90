#pragma once
// The game's component and record types, registered with the engine's type registry by name.
namespace game {

/// Registers every game type; the player calls it once before loading a scene.
void RegisterTypes();

// Each subsystem registers its own types, in its own folder; RegisterTypes calls them in this order
// (a subsystem's types may name the bases of the ones before it).
void RegisterFoundationTypes();
void RegisterDataTypes();
void RegisterSoundTypes();
void RegisterInputTypes();
void RegisterStageTypes();
void RegisterEventsTypes();
void RegisterRunnerTypes();
void RegisterUITypes();
void RegisterDecoTypes();
void RegisterServicesTypes();
void RegisterAppTypes();
void RegisterDemoTypes();

}  // namespace game
