#pragma once
// Registers the camera, renderer and UI component types for scene files, and their animatable properties.
namespace engine {

class UITypes {
  public:
    /// Registers Camera, Graphic (abstract), SpriteRenderer, MeshRenderer, Canvas, Image, Text, Button,
    /// ScrollRect and EventSystem, and the animation properties color.r/g/b/a (the first Graphic on the
    /// object) and fillAmount (Image). RegisterEngineTypes calls it once.
    static void Register();
};

}  // namespace engine
