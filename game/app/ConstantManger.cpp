/*
 * Keeps its game object alive across scene loads from Start on.
 */
#include "game/app/ConstantManger.h"

namespace game {

void ConstantManger::Start() { engine::Object::DontDestroyOnLoad(gameObject()); }

}  // namespace game
