/*
 * Turns the loaded scenes into a draw list. Build runs Fill, which walks the hierarchy to gather
 * particle emitters and scroll clips, has DrawOrder collect the other drawables, and merges the
 * two by sorting order. DrawOne sends each item to the UI methods here or to m_world. UI methods
 * take their look from UILook and their corners from ScreenCorners, then emit geometry. The
 * gathered lists, the camera and the cached parent space are members that Fill resets, so Gather
 * and the drawing methods rely on it having run first.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr Rect kWholeUv{0, 0, 1, 1};

Vector2 ToScreen(const Camera* camera, Vector3 world) {
    return Vector2(Camera::WorldToScreen(camera, world));
}

// The part of a rectangle of size `box` a picture of `aspect` fills when it keeps its shape, placed by
// `pivot`, in fractions of the rectangle.
Rect AspectFit(Vector2 box, float aspect, Vector2 pivot) {
    if (box.x <= 0 || box.y <= 0 || aspect <= 0) return kWholeUv;
    // A box of 200 × 100 with a square picture gives w = 100 × 1 / 200 = 0.5, and a pivot of 0.5
    // puts it at x = 0.25. A box narrower than the picture keeps its full width and shrinks in
    // height instead.
    if (box.x / box.y > aspect) {
        float w = box.y * aspect / box.x;
        return {(1 - w) * pivot.x, 0, w, 1};
    }
    float h = box.x / aspect / box.y;
    return {0, (1 - h) * pivot.y, 1, h};
}

// The whole pixels of an upright quad on the list's screen, from the quad's top left; none when all of it
// is on screen, or it is turned or mirrored.
SpriteRaster::Part OnScreen(const DrawLook::Quad& quad, const DrawList& list) {
    // Only an upright quad maps to a plain rectangle of pixels. The empty part returned otherwise
    // means that the picture is made whole.
    if (quad.across.y != 0 || quad.up.x != 0 || quad.across.x <= 0 || quad.up.y <= 0) return {};
    const float w = quad.across.x, h = quad.up.y, x0 = quad.origin.x, top = quad.origin.y + h;
    const int width = static_cast<int>(std::lround(w)), height = static_cast<int>(std::lround(h));
    auto pixel = [](float v, int most) { return std::clamp(static_cast<int>(v), 0, most); };
    // A quad 100 pixels wide starting at x = -30 on a screen 800 wide gives left 30 and right 100,
    // so 70 columns are kept. Rounding outward keeps partly visible pixels.
    const int left = pixel(std::floor(-x0), width),
              right = pixel(std::ceil(static_cast<float>(list.width) - x0), width);
    // Screen y grows upward while the picture's rows count down from the top, so rows are measured
    // from the quad's top edge.
    const int first = pixel(std::floor(top - static_cast<float>(list.height)), height),
              last = pixel(std::ceil(top), height);
    if (right <= left || last <= first || (left == 0 && first == 0 && right == width && last == height))
        return {};
    return {left, first, right - left, last - first};
}

// The part of the quad `shown` is, in fractions of it (from the bottom left).
Rect PartOf(const DrawLook::Quad& quad, const SpriteRaster::Part& shown) {
    const float width = std::round(quad.across.x), height = std::round(quad.up.y);
    // Rows from the top become a fraction from the bottom: in a height of 100, a part that starts
    // at row 20 and is 50 high begins at (100 - 70) / 100 = 0.3. The size is rounded as in
    // OnScreen, so that both count the same pixels.
    return {static_cast<float>(shown.x) / width,
            (height - static_cast<float>(shown.y + shown.height)) / height,
            static_cast<float>(shown.width) / width, static_cast<float>(shown.height) / height};
}
}  // namespace

void SceneDrawer::Build(DrawList& list) {
    // Pictures not made yet (a new scene, a new size) are made together, then the list is built again.
    SpriteRaster::BeginGathering();
    Fill(list);
    // Fill may run twice in a frame, so it has to rebuild everything from scratch and must not
    // change anything that adds up between runs.
    if (SpriteRaster::EndGathering()) Fill(list);
    SpriteRaster::EndFrame();
    FontCache::EndFrame();
}

void SceneDrawer::Fill(DrawList& list) {
    list.Clear();
    list.width = Screen::width();
    list.height = Screen::height();
    // Set before Gather runs, which projects scroll views outside a canvas through m_camera.
    m_camera = Camera::main();
    // The parent or the camera may have moved since the last fill, and comparing pointers in
    // ScreenCorners would not notice.
    m_space.valid = false;
    list.clearColor = m_camera ? m_camera->backgroundColor : Color::black();
    Canvas::UpdateAll();

    m_emitters.clear();
    m_clips.clear();
    for (auto& scene : SceneManager::loadedScenes()) {
        if (!scene->isLoaded()) continue;
        for (int i = 0; i < scene->rootCount(); ++i) Gather(scene->GetRoot(i));
    }
    // Few emitters: an insertion sort keeps hierarchy order among equal orders without a buffer.
    for (size_t i = 1; i < m_emitters.size(); ++i)
        for (size_t j = i; j > 0 && m_emitters[j - 1].sortingOrder > m_emitters[j].sortingOrder; --j)
            std::swap(m_emitters[j - 1], m_emitters[j]);

    DrawOrder::Collect(m_items);
    // From here two sorted sequences are merged: next marks the first emitter not drawn yet, and
    // it only moves forward.
    size_t next = 0;
    const Canvas* unitCanvas = nullptr;
    for (const DrawItem& item : m_items) {
        // A canvas's graphics are one unit: emitters go before or after all of them.
        if (!item.canvas || item.canvas != unitCanvas) {
            const GameObject* unit = item.canvas ? item.canvas->gameObject() : item.component->gameObject();
            while (next < m_emitters.size() &&
                   (m_emitters[next].sortingOrder < item.sortingOrder ||
                    (m_emitters[next].sortingOrder == item.sortingOrder &&
                     HierarchyBefore(m_emitters[next].system->gameObject(), unit))))
                m_world.DrawParticles(*m_emitters[next++].system, m_camera, list);
        }
        // Later items of the same canvas skip the merge above, which is what keeps emitters from
        // slipping between its graphics. An item without a canvas resets this to null.
        unitCanvas = item.canvas;
        DrawOne(item, list);
    }
    while (next < m_emitters.size()) m_world.DrawParticles(*m_emitters[next++].system, m_camera, list);
}

SceneDrawer::Kind SceneDrawer::KindOf(const Component* c) {
    // The casts run once for each concrete type and the answer is kept for later objects and
    // frames. Comparing addresses is enough: if one type had two type_info objects, it would
    // merely get a second entry with the same kind.
    const std::type_info* type = &typeid(*c);
    for (const auto& [known, kind] : m_kinds)
        if (known == type) return kind;
    Kind kind = dynamic_cast<const ParticleSystem*>(c) ? Kind::Particles
                : dynamic_cast<const ScrollRect*>(c)   ? Kind::Scroll
                                                       : Kind::Other;
    m_kinds.emplace_back(type, kind);
    return kind;
}

void SceneDrawer::Gather(const GameObject* go) {
    // An inactive object hides its whole subtree, so its children are not visited either.
    if (!go->activeSelf()) return;
    for (auto& owned : go->components()) {
        Component* c = owned.get();
        const Kind kind = KindOf(c);
        if (kind == Kind::Particles) {
            auto* ps = static_cast<ParticleSystem*>(c);
            if (ps->isActiveAndEnabled() && ps->particleCount() > 0)
                m_emitters.push_back({ps, ps->sortingOrder});
        } else if (kind == Kind::Scroll) {
            auto* sr = static_cast<ScrollRect*>(c);
            RectTransform* view = sr->viewRect();
            const RectTransform* content = sr->content.get();
            // The clip needs both a view to measure and a content object to attach to; without
            // either, the scroll view clips nothing.
            if (!sr->isActiveAndEnabled() || !view || !content) continue;
            const Canvas* canvas = Canvas::RootCanvasOf(go);
            const Camera* camera = canvas ? canvas->camera() : m_camera;
            Vector3 corners[4];
            view->GetWorldCorners(corners);
            // The clip is the upright box around the four projected corners, so for a turned view
            // it is larger than the view itself.
            Vector2 lo = ToScreen(camera, corners[0]), hi = lo;
            for (int i = 1; i < 4; ++i) {
                Vector2 p = ToScreen(camera, corners[i]);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            m_clips.push_back({content->gameObject(), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
        }
    }
    // Children come after their parent's own components and in sibling order, which gives
    // m_emitters the hierarchy order that the sort in Fill preserves.
    for (int i = 0; i < go->childCount(); ++i) Gather(go->GetChild(i));
}

void SceneDrawer::DrawOne(const DrawItem& item, DrawList& list) {
    Component* c = item.component;
    // Graphics on a canvas use that canvas's camera, which may differ from the main one; sprites
    // and meshes are drawn with the main camera. A component of no listed type draws nothing.
    const Camera* camera = item.canvas ? item.canvas->camera() : m_camera;
    if (auto* image = dynamic_cast<Image*>(c))
        DrawImage(*image, camera, list);
    else if (auto* text = dynamic_cast<Text*>(c))
        DrawText(*text, camera, list);
    else if (auto* raw = dynamic_cast<RawImage*>(c))
        DrawRawImage(*raw, camera, list);
    else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c))
        m_world.DrawSprite(*sprite, m_camera, list);
    else if (auto* mesh = dynamic_cast<MeshRenderer*>(c))
        m_world.DrawMesh(*mesh, m_camera, list);
}

DrawLook SceneDrawer::UILook(const Graphic& g) const {
    DrawLook look = DrawLook::Of(g.material.get(), g.color);
    if (!look.visible || m_clips.empty()) return look;
    // Walks from the graphic up to the root and applies each clip whose content is on the way, so
    // a graphic inside nested scroll views is limited by all of them. The scroll view's own frame
    // is not under the content and stays unclipped by it.
    for (const GameObject* go = g.gameObject(); go; go = go->parent())
        for (const ScrollClip& clip : m_clips)
            if (clip.content == go) look.ClipTo(clip.screen);
    return look;
}

bool SceneDrawer::ScreenCorners(const Graphic& g, const Camera* camera, Vector2 out[4]) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    // The same corners GetWorldCorners gives, without walking the parents again for every sibling.
    const Transform* parent = rt->parent();
    // Siblings share a parent and usually a camera, so the space is worked out once for a run of
    // them and replaced when either changes.
    if (!m_space.valid || m_space.parent != parent || m_space.camera != camera) {
        auto at = [&](Vector3 p) { return ToScreen(camera, parent ? parent->TransformPoint(p) : p); };
        Vector2 o = at({0, 0, 0});
        // Stores where the parent's origin lands on screen and how far one unit along each axis
        // moves from it. Any local point is then a weighted sum of these, which holds only while
        // the mapping from parent to screen is affine.
        m_space = {parent, camera, true, o, at({1, 0, 0}) - o, at({0, 1, 0}) - o, at({0, 0, 1}) - o};
    }
    const Rect r = rt->rect();
    const Vector3 position = rt->localPosition(), scale = rt->localScale() * g.drawScale;
    const Quaternion rotation = rt->localRotation();
    const bool turned = rotation != Quaternion::identity();
    // The order is bottom left, top left, top right, bottom right. The drawing methods depend on
    // it: corner 3 minus corner 0 runs across, and corner 1 minus corner 0 runs up.
    const Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        // Scale, then rotation, then position: another order would skew or displace a graphic that
        // is both scaled and turned.
        Vector3 p = Vector3::Scale(scale, Vector3(local[i]));
        p = (turned ? rotation * p : p) + position;
        out[i] = m_space.origin + m_space.x * p.x + m_space.y * p.y + m_space.z * p.z;
    }
    return true;
}

void SceneDrawer::DrawImage(const Image& image, const Camera* camera, DrawList& list) {
    DrawLook look = UILook(image);
    Vector2 c[4];
    if (!look.visible || !ScreenCorners(image, camera, c)) return;
    DrawLook::Quad quad{c[0], c[3] - c[0], c[1] - c[0]};
    const Sprite* sprite = image.sprite.get();
    // The quad is narrowed before the picture is requested, so the size asked for below is that of
    // the fitted quad.
    if (image.preserveAspect && sprite && sprite->rect.height > 0) {
        RectTransform* rt = image.rectTransform();
        Rect fit = AspectFit(rt->rect().size(), sprite->rect.width / sprite->rect.height, rt->pivot);
        quad = quad.Part(fit);
    }
    const Texture2D* texture = nullptr;
    if (sprite) {
        // A fill or a sliding texture is laid over the whole quad: made whole.
        const bool whole = image.type == Image::Type::Filled || look.offset != Vector2{};
        SpriteRaster::Part shown = whole ? SpriteRaster::Part{} : OnScreen(quad, list);
        // Asked for at the quad's size in pixels. Without a texture nothing is emitted, whereas an
        // image with no sprite at all still draws as a plain tinted quad.
        texture = SpriteRaster::Get(image.sprite, {quad.across.magnitude(), quad.up.magnitude()}, shown);
        if (!texture) return;
        // The texture now holds only the visible part, so the quad shrinks to the same part;
        // otherwise the piece would be stretched over the full quad.
        if (shown.width > 0) quad = quad.Part(PartOf(quad, shown));
    }
    // m_unit is a buffer reused between graphics and has to be emptied before each shape is added.
    m_unit.clear();
    if (image.type == Image::Type::Filled)
        ImageMesh::Fill(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), m_unit);
    else
        ImageMesh::Whole(m_unit);
    look.Emit(list, texture, quad, m_unit, kWholeUv, m_vertices);
}

void SceneDrawer::DrawRawImage(const RawImage& image, const Camera* camera, DrawList& list) {
    DrawLook look = UILook(image);
    Vector2 c[4];
    if (!look.visible || !ScreenCorners(image, camera, c)) return;
    m_unit.clear();
    ImageMesh::Whole(m_unit);
    look.Emit(list, image.texture.get(), {c[0], c[3] - c[0], c[1] - c[0]}, m_unit,
              image.texture ? image.uvRect : kWholeUv, m_vertices);
}

void SceneDrawer::DrawText(const Text& text, const Camera* camera, DrawList& list) {
    DrawLook look = UILook(text);
    Vector2 c[4];
    if (!look.visible || text.text.empty() || !ScreenCorners(text, camera, c)) return;
    // UI units to pixels along the rectangle's height (its canvas's scale when it has none).
    float height = text.rectTransform()->rect().height;
    // A rectangle 50 units high that covers 100 pixels gives 2 pixels per unit, so a font size of
    // 14 is drawn at 28 pixels. Measuring the corners takes in every scale between the text and
    // the screen.
    float perUnit = height > 0 ? (c[1] - c[0]).magnitude() / height : 1.f;
    if (height <= 0)
        if (const Canvas* canvas = text.canvas()) perUnit = canvas->scaleFactor;
    int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * perUnit));
    FontCache::AddText(list, look.state, c, text.text, pixels, text.lineSpacing, text.alignment, look.tint);
}

// Tells whether a comes before b when the hierarchy is read from the top, parents before children.
// Both must be non-null, since front() is taken of each chain. The chains are member buffers,
// reused to avoid allocating at each comparison.
bool SceneDrawer::HierarchyBefore(const GameObject* a, const GameObject* b) {
    auto chain = [](const GameObject* go, std::vector<const GameObject*>& out) {
        out.clear();
        for (; go; go = go->parent()) out.push_back(go);
        std::reverse(out.begin(), out.end());  // root first
    };
    chain(a, m_chainA);
    chain(b, m_chainB);
    if (m_chainA.front() != m_chainB.front()) {
        const Scene* sa = m_chainA.front()->scene();
        const Scene* sb = m_chainB.front()->scene();
        if (sa != sb) {
            // Objects in different scenes follow the order in which the scenes are loaded.
            for (auto& scene : SceneManager::loadedScenes()) {
                if (scene.get() == sa) return true;
                if (scene.get() == sb) return false;
            }
            return false;
        }
    }
    // Skips the shared ancestors. For Root/A/X and Root/B the chains part at index 1, so the
    // sibling indexes of A and B decide, however deep X lies. Different roots in one scene part at
    // index 0.
    size_t i = 0;
    while (i < m_chainA.size() && i < m_chainB.size() && m_chainA[i] == m_chainB[i]) ++i;
    // Tested first so that an object compared with itself gives false.
    if (i == m_chainB.size()) return false;  // b is a or above it: b first
    if (i == m_chainA.size()) return true;   // a is above b: parents first
    return m_chainA[i]->transform()->GetSiblingIndex() < m_chainB[i]->transform()->GetSiblingIndex();
}

}  // namespace engine
