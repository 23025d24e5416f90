#pragma once
// Lets a backend free its copy of a texture the moment the texture goes, not at its next frame: a new
// scene's pictures are made before that frame draws, and both scenes' would be held at once.
#include <functional>

namespace engine {

class Texture2D;

/// Called with each texture as it is destroyed, on the thread that destroys it (it must make or free no
/// texture itself); one listener at a time, none with an empty function.
using TextureFreedListener = std::function<void(const Texture2D&)>;
void SetTextureFreedListener(TextureFreedListener listener);

}  // namespace engine
