/*
 * Turns the world's renderers into triangles in a DrawList. Sprites and unit quads share a path:
 * corners of a local box go through transform and camera to a screen quad, which DrawLook emits if
 * its look is visible. Particles skip both and are added together in one command. The member
 * buffers are scratch space reused between calls, so one drawer cannot serve two threads at once.
 */
#include "engine/render/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLook.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
constexpr Rect kWholeUv{0, 0, 1, 1};

Vector2 ToScreen(const Camera* camera, Vector3 world) {
    return Vector2(Camera::WorldToScreen(camera, world));
}

// The local box (x0, y0)..(x1, y1) through the transform onto the screen.
DrawLook::Quad OnScreen(const Transform& t, const Camera* camera, float x0, float y0, float x1, float y1) {
    Vector2 origin = ToScreen(camera, t.TransformPoint({x0, y0, 0}));
    // Three corners are enough: rotation, scale and mirroring live in the two edge vectors, and
    // the fourth corner is the origin plus both.
    return {origin, ToScreen(camera, t.TransformPoint({x1, y0, 0})) - origin,
            ToScreen(camera, t.TransformPoint({x0, y1, 0})) - origin};
}

std::unique_ptr<Texture2D> MakeDot() {
    constexpr int kSize = 64;
    auto dot = std::make_unique<Texture2D>(kSize, kSize);
    dot->name = "particle dot";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            float inside = (1.f - std::sqrt(dx * dx + dy * dy)) * kSize * 0.5f;  // pixels in from the rim
            // The clamp makes a rim one pixel soft: a centre 0.25 pixels inside gets alpha 63, one
            // a full pixel in gets 255, and one outside is negative and gets 0.
            dot->SetPixel32(x, y,
                            {255, 255, 255, static_cast<std::uint8_t>(std::clamp(inside, 0.f, 1.f) * 255.f)});
        }
    dot->Apply();
    return dot;
}
}  // namespace

const Texture2D* WorldDrawer::ParticleDot() {
    // Made on the first call and kept until the program exits, so the pointer stays good between
    // frames.
    static const std::unique_ptr<Texture2D> dot = MakeDot();
    return dot.get();
}

void WorldDrawer::DrawSprite(const SpriteRenderer& sr, const Camera* camera, DrawList& list) {
    DrawLook look = DrawLook::Of(sr.material.get(), sr.color);
    if (!look.visible || !sr.sprite) return;
    Bounds b = sr.sprite->bounds();
    float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
    // Mirrored about the pivot: the picture's left edge goes to the right.
    if (sr.flipX) x0 = -x0, x1 = -x1;
    if (sr.flipY) y0 = -y0, y1 = -y1;
    // With x0 = -1 and x1 = 3, flipX gives 1 and -3: the edge now runs left, which mirrors the
    // picture with its UVs unchanged.
    DrawLook::Quad quad = OnScreen(*sr.transform(), camera, x0, y0, x1, y1);
    // The edge lengths are the sprite's size on the screen, the same with or without flips.
    const Texture2D* texture = SpriteRaster::Get(sr.sprite, {quad.across.magnitude(), quad.up.magnitude()});
    if (!texture) return;
    m_unit.clear();
    ImageMesh::Whole(m_unit);
    look.Emit(list, texture, quad, m_unit, kWholeUv, m_vertices);
}

void WorldDrawer::DrawMesh(const MeshRenderer& mesh, const Camera* camera, DrawList& list) {
    DrawLook look = DrawLook::Of(mesh.material.get(), Color::white());
    if (!look.visible) return;
    m_unit.clear();
    ImageMesh::Whole(m_unit);
    look.Emit(list, nullptr, OnScreen(*mesh.transform(), camera, -0.5f, -0.5f, 0.5f, 0.5f), m_unit, kWholeUv,
              m_vertices);
}

void WorldDrawer::DrawParticles(const ParticleSystem& system, const Camera* camera, DrawList& list) {
    // One scale, measured along x from the world origin, serves all particles, so it relies on a
    // view without perspective or roll. At 100 pixels per unit, a size of 0.5 gives r = 25.
    const float perUnit = ToScreen(camera, {1, 0, 0}).x - ToScreen(camera, {0, 0, 0}).x;
    DrawCommand state;
    state.texture = ParticleDot();
    m_vertices.clear();
    for (const ParticleSystem::Particle& p : system.particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        Vector2 c = ToScreen(camera, p.position);
        float r = p.size * 0.5f * perUnit;
        Vector2 bl{c.x - r, c.y - r}, tl{c.x - r, c.y + r}, tr{c.x + r, c.y + r}, br{c.x + r, c.y - r};
        const Vertex quad[6] = {{bl, {0, 0}, p.color}, {tl, {0, 1}, p.color}, {tr, {1, 1}, p.color},
                                {bl, {0, 0}, p.color}, {tr, {1, 1}, p.color}, {br, {1, 0}, p.color}};
        m_vertices.insert(m_vertices.end(), quad, quad + 6);
    }
    list.Add(state, m_vertices.data(), static_cast<std::uint32_t>(m_vertices.size()));
}

}  // namespace engine
