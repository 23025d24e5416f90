#pragma once
// Turns what the scenes hold into one frame's draw list: UI images, raw images and text through their
// rectangles, the world's sprites, quads and particles, in the engine's draw order.
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawLook.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/WorldDrawer.h"

namespace engine {

class Camera;
class Component;
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class RawImage;
class Text;
class Transform;

class SceneDrawer {
  public:
    /// Clears `list` and fills it with this frame at the screen's size: cleared to the main camera's
    /// background, then everything DrawOrder lists, with particle systems placed among the units by
    /// their sorting order (ties in hierarchy order). Fully transparent things are left out, except
    /// stencil writers; a ScrollRect's content is clipped to its viewport.
    void Build(DrawList& list);

  private:
    /// One pass of Build over the scene.
    void Fill(DrawList& list);
    struct ScrollClip {
        const GameObject* content;
        Rect screen;
    };
    struct Emitter {
        const ParticleSystem* system;
        int sortingOrder;
    };
    /// A parent's local space on screen: siblings share it, so it is worked out once per run of them.
    struct ParentSpace {
        const Transform* parent = nullptr;
        const Camera* camera = nullptr;
        bool valid = false;
        Vector2 origin, x, y, z;
    };
    /// What a component type is to the gathering walk, found by dynamic_cast once per type.
    enum class Kind { Other, Particles, Scroll };

    Kind KindOf(const Component* c);
    void Gather(const GameObject* go);
    void DrawOne(const DrawItem& item, DrawList& list);
    /// The look of a UI graphic, clipped by every scroll view whose content holds it.
    DrawLook UILook(const Graphic& g) const;
    bool ScreenCorners(const Graphic& g, const Camera* camera, Vector2 out[4]);
    void DrawImage(const Image& image, const Camera* camera, DrawList& list);
    void DrawRawImage(const RawImage& image, const Camera* camera, DrawList& list);
    void DrawText(const Text& text, const Camera* camera, DrawList& list);
    bool HierarchyBefore(const GameObject* a, const GameObject* b);

    WorldDrawer m_world;
    std::vector<std::pair<const std::type_info*, Kind>> m_kinds;
    std::vector<DrawItem> m_items;
    std::vector<Emitter> m_emitters;
    std::vector<ScrollClip> m_clips;
    std::vector<Vector2> m_unit;
    std::vector<Vertex> m_vertices;
    std::vector<const GameObject*> m_chainA, m_chainB;
    const Camera* m_camera = nullptr;
    ParentSpace m_space;
};

}  // namespace engine
