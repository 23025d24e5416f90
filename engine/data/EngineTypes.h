#pragma once
// The engine's component types, registered by name for scene files.
namespace engine {

/// Registers every engine component type once; later calls do nothing.
void RegisterEngineTypes();

}  // namespace engine
