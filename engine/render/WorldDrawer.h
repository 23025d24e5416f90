#pragma once
// Draws the world's renderers into a draw list: sprites and unit quads through their transforms, and
// particles as round dots.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Texture2D;

class WorldDrawer {
  public:
    /// The sprite, sprite pixels / pixelsPerUnit world units big, placed by its pivot, mirrored by the
    /// flips, through the object's transform.
    void DrawSprite(const SpriteRenderer& sprite, const Camera* camera, DrawList& list);
    /// A 1 × 1 quad about the object's position, through its transform, in the material's colour.
    void DrawMesh(const MeshRenderer& mesh, const Camera* camera, DrawList& list);
    /// Each live particle as a dot of its size and colour.
    void DrawParticles(const ParticleSystem& system, const Camera* camera, DrawList& list);
    /// The round white dot particles are drawn with.
    static const Texture2D* ParticleDot();

  private:
    std::vector<Vector2> m_unit;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
