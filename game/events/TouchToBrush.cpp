/*
 * Paints on a picture wherever a circular collider rubs over it and reports the event clear when
 * few enough registered pixels are left. SetBrushIndex copies the source pixels, registers them in
 * pointList and shows the working texture; Start works out the picture's lower-left corner in
 * world units. Trigger callbacks pick the circle held in `collision`, and Update then makes one
 * pass a frame through CheckBrush and UpdateTexture, from prevPoint to the circle's centre. Once
 * the count falls low enough, ClearRamain finishes the leftover pixels in timed steps.
 */
#include "game/events/TouchToBrush.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/system/Settings.h"
#include "engine/ui/RawImage.h"
#include "game/events/brush/BrushFinish.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/GameSetting.h"
#include "game/stage/ToolBrushCollider.h"

namespace game {
using namespace engine;

namespace {
constexpr float kStampStep = 0.3f;

// Alpha 0 in n pixels, four bytes at a time.
void ClearAlpha(Color32* pixels, std::size_t n) {
    static_assert(sizeof(Color32) == sizeof(std::uint32_t));
    // The mask is built as a Color32 and copied byte for byte, so it clears the alpha byte
    // whatever the machine's byte order: {200, 100, 50, 255} becomes {200, 100, 50, 0}.
    const Color32 rgb{255, 255, 255, 0};
    std::uint32_t keep;
    std::memcpy(&keep, &rgb, sizeof keep);
    auto* bytes = reinterpret_cast<unsigned char*>(pixels);
    for (std::size_t i = 0; i < n * 4; i += 4) {
        std::uint32_t v;
        std::memcpy(&v, bytes + i, 4);
        v &= keep;
        std::memcpy(bytes + i, &v, 4);
    }
}

// Compares the dynamic type, so a class derived from CircleCollider2D is refused as well; the
// static_casts in the trigger callbacks rest on this test.
bool IsExactlyCircle(const Collider2D& c) { return typeid(c) == typeid(CircleCollider2D); }

}  // namespace

void TouchToBrush::Reflect(Fields<TouchToBrush>& f) {
    f("brushType", &TouchToBrush::brushType);
    f("useStencil", &TouchToBrush::useStencil);
    f("stencilTarget", &TouchToBrush::stencilTarget);
    f("setColor", &TouchToBrush::setColor);
    f("clearRatio", &TouchToBrush::clearRatio);
    f("wash", &TouchToBrush::wash);
    f("washRim", &TouchToBrush::washRim);
    f.Method("SetBrushIndex", &TouchToBrush::SetBrushIndex);
}

void TouchToBrush::Awake() { rectTR = GetComponent<RectTransform>(); }

void TouchToBrush::SetBrushIndex(int index) {
    m_washSeed = static_cast<std::uint32_t>(index);
    GameSetting* setting = GameSetting::instance();
    if (useStencil && setting) {
        Graphic* picture = PictureGraphic();
        if (picture && setting->brush) {
            // A copy for this picture keeps the stencil number off the material that GameSetting
            // shares. It has to be set before ShowWorkingTexture, which hands the Image's material
            // on to a new RawImage.
            picture->material = std::make_shared<Material>(*setting->brush);
            picture->material->SetFloat("_Stencil", static_cast<float>(index));
        }
        if (!stencilTarget.empty() && setting->brushTarget) {
            auto shared = std::make_shared<Material>(*setting->brushTarget);
            for (auto& target : stencilTarget) {
                if (!target) continue;
                target->material = shared;
                target->material->SetFloat("_Stencil", static_cast<float>(index));
                if (auto* collider = target->GetComponent<Collider2D>()) Object::Destroy(collider);
            }
        }
    }

    if (const Texture2D* source = SourceTexture()) {
        // The engine's textures are readable as they are, so the pixels are read from the source itself
        // rather than from a copy made by duplicateTexture.
        const int W = source->width(), H = source->height();
        m_Texture = std::make_shared<Texture2D>(W, H);
        m_Texture->filterMode = Texture2D::FilterMode::Bilinear;
        m_Texture->wrapMode = Texture2D::WrapMode::Clamp;
        // Then the pixel map, Appear's alpha 0 and m_Texture row by row, each row read from memory once.
        const Color32* pixels = source->GetPixels32().data();
        Color32* shown = m_Texture->data();
        const auto w = static_cast<std::size_t>(W);
        m_Colors.assign(pixels, pixels + w * static_cast<std::size_t>(H));
        pointList.Begin(W, H);
        for (int y = 0; y < H; ++y) {
            Color32* colors = m_Colors.data() + w * static_cast<std::size_t>(y);
            // The row is registered before ClearAlpha, because afterwards the source alpha is gone
            // from m_Colors.
            pointList.AddRow(y, colors);
            if (brushType == BrushType::Appear) ClearAlpha(colors, w);
            std::memcpy(shown + w * static_cast<std::size_t>(y), colors, w * sizeof(Color32));
        }
        // The list gets a bare pointer into m_Colors, so that vector must not be resized or
        // refilled while pointList is in use.
        pointList.UseColors(m_Colors.data());
        source->ReleasePixels();  // copied: the picture's file makes them again for whoever reads them next
        totalCount = pointList.Count();
        m_Texture->MarkDirty(0, 0, W, H);
        m_Texture->Apply();
        ShowWorkingTexture();
    }

    const int target = Settings::LayerIndex("Target");
    if (target >= 0) gameObject()->layer = target;
}

std::shared_ptr<Texture2D> TouchToBrush::duplicateTexture(const Texture2D& source) {
    auto copy = std::make_shared<Texture2D>(source.width(), source.height());
    copy->name = source.name;
    copy->SetPixels32(source.GetPixels32());
    copy->Apply();
    return copy;
}

// Half the layout size, scaled to the stage, is taken off the position, so the pivot is taken to
// be the picture's middle. With a 400 x 200 layout, scale 0.01, position (1, 1) and the stage at
// the origin, rectSize is (2, 1) and rectMin is (-1, 0).
void TouchToBrush::Start() {
    if (!rectTR) return;
    GameSetting* setting = GameSetting::instance();
    const Vector3 scale = setting ? setting->GetRectSacle() : Vector3{1, 1, 1};
    const Rect layout = rectTR->rect();
    rectSize = {layout.width * 0.5f, layout.height * 0.5f, 0};
    rectSize.x *= scale.x;
    rectSize.y *= scale.y;
    rectMin = rectTR->position() - rectSize + (setting ? setting->transform()->position() : Vector3{});
    rectMin.z = 0;
}

void TouchToBrush::Update() {
    if (!cleared && collision) CheckBrush();
}

// Half the width of the bounds gives the radius in world units, while `radius` is the collider's
// own unscaled value: a radius of 50 under a scale of 0.01 passes 50 and 0.5.
void TouchToBrush::CheckBrush() {
    if (!enabled() || !collision) return;
    const Bounds bounds = collision->bounds();
    UpdateTexture(bounds.center, collision->radius, bounds.center.x - bounds.min().x);
}

void TouchToBrush::UpdateTexture(Vector3 point, float radius, float radius2) {
    if (cleared || !m_Texture || !rectTR) return;
    const int W = m_Texture->width(), H = m_Texture->height();
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);

    Vector3 d = point - prevPoint;
    d.z = 0;
    // A still brush gets one stamp at `point`. A move of 1.0 gives floor(3.33) = 3 stamps, at 0.3,
    // 0.6 and, since the last is put on `point` itself, 1.0; the last gap can thus grow to just
    // under 0.6.
    int n = static_cast<int>(std::floor(d.magnitude() / kStampStep));
    if (n == 0) n = 1;
    const Vector3 dir = d.normalized();

    // The stamps are placed in the picture's unrotated frame; the rotation comes back as a pure turn
    // about the view axis.
    const float g = rectTR->localRotation().eulerAngles().z;
    const Quaternion unturn = Quaternion::Euler(0, 0, -g);
    const Rect layout = rectTR->rect();
    GameSetting* setting = GameSetting::instance();
    const Vector3 scale = setting ? setting->GetRectSacle() : Vector3{1, 1, 1};
    const Vector2 S{layout.width * scale.x, layout.height * scale.y};
    const Vector3 position = rectTR->position();
    const float rx = fw * radius / layout.width, ry = fh * radius / layout.height;
    const float r2 = radius2 * radius2;
    const bool erase = brushType == BrushType::Erase;
    const Color32 eraseColor = SetColor32();
    const Vector3 corner = rectMin;
    BrushStamp::Box written;

    const BrushStamp::Frame frame{{corner.x, corner.y}, S};
    Vector3 q;
    for (int k = 1; k <= n; ++k) {
        const Vector3 c = k < n ? prevPoint + dir * kStampStep * static_cast<float>(k) : point;
        q = position + unturn * (c - position);
        // A wash needs the loop only for its last q, the contact in the unrotated frame, where the
        // sweep ends.
        if (wash) continue;
        const BrushStamp::Window window =
            BrushStamp::WindowAt({q.x - corner.x, q.y - corner.y}, S, W, H, rx, ry);
        m_stamps.Add(*m_Texture, pointList, frame, {q.x, q.y}, window, r2, !erase);
    }
    if (wash) {
        // The stamps lie on one line in the picture's frame: one sweep from where the line starts covers
        // them all and the gaps between them.
        const Vector3 start = position + unturn * (prevPoint - position);
        m_stamps.AddSweep(*m_Texture, pointList, frame, {start.x, start.y}, {q.x, q.y}, radius2,
                          washRim * radius2, m_washSeed, !erase);
    }
    m_stamps.Paint(*m_Texture, pointList, erase ? &eraseColor : nullptr, written);

    const Quaternion turned = rectTR->localRotation();
    if (turned.x != 0 || turned.y != 0) rectTR->SetLocalRotation(Quaternion::Euler(0, 0, g));
    // One upload per pass, of the changed rectangle; a pass that changed nothing has nothing to send.
    if (!written.empty()) {
        written.MarkOn(*m_Texture);
        m_Texture->Apply();
    }

    // With 10000 pixels registered and a clearRatio of 0.1, the event clears once fewer than 1000
    // are left. `cleared` is set before InvokeClear, so a pass started from there returns at once,
    // and the clear is reported without waiting for the leftover pixels.
    if (BrushFinish::IsCleared(pointList.Count(), clearRatio, totalCount)) {
        collision = nullptr;
        cleared = true;
        StartTask(ClearRamain());
        InvokeClear();
    }
    prevPoint = {q.x, q.y, 0};
}

FrameTask TouchToBrush::ClearRamain() {
    // `finish` lives in the coroutine and so keeps its progress across the waits; the loop ends
    // when Resume returns true. The colour is read anew each time round.
    BrushFinish finish(pointList);
    co_await Seconds{BrushFinish::kClearWait};
    for (;;) {
        const Color32 eraseColor = SetColor32();
        if (finish.Resume(*m_Texture, pointList, brushType == BrushType::Erase ? &eraseColor : nullptr))
            co_return;
        co_await Seconds{BrushFinish::kClearWait};
    }
}

void TouchToBrush::OnTriggerEnter2D(Collider2D* other) {
    if (!enabled() || !other || !IsExactlyCircle(*other)) return;
    BeginContact(*static_cast<CircleCollider2D*>(other));
}

void TouchToBrush::OnTriggerStay2D(Collider2D* other) {
    if (!enabled() || !other) return;
    // Catches a circle whose entry was missed, for instance because the event was disabled when it
    // came in.
    if (!collisionStart && IsExactlyCircle(*other)) BeginContact(*static_cast<CircleCollider2D*>(other));
    const Vector3 at = other->transform()->position();
    Vector3 m = at - collisionPoint;
    m.z = 0;
    // Distance is measured from the previous notification, not summed: steps of 0.05 stay silent
    // however long the rub lasts.
    if (m.magnitude() > 0.1f) {
        auto* tip = other->GetComponent<ToolBrushCollider>();
        if (tip && tip->IsPointDown())
            for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayCheck();
    }
    collisionPoint = at;
}

void TouchToBrush::OnTriggerExit2D(Collider2D* /*other*/) {
    if (!enabled()) return;
    // `collision` stays set, so Update goes on following the circle; resetting the flag lets the
    // next stay begin a fresh contact.
    collisionStart = false;
}

void TouchToBrush::BeginContact(CircleCollider2D& circle) {
    collisionStart = true;
    collision = &circle;
    // Starts the path at the circle's present centre; otherwise the first pass would paint a line
    // from where the last one ended.
    prevPoint = circle.bounds().center;
}

// Null when neither component has a picture; SetBrushIndex then makes no working texture and
// UpdateTexture returns early.
const Texture2D* TouchToBrush::SourceTexture() const {
    if (auto* raw = GetComponent<RawImage>(); raw && raw->texture) return raw->texture.get();
    auto* image = GetComponent<Image>();
    if (!image || !image->sprite) return nullptr;
    return SpriteRaster::Get(image->sprite, image->sprite->rect.size());
}

Graphic* TouchToBrush::PictureGraphic() const {
    if (auto* raw = GetComponent<RawImage>()) return raw;
    return GetComponent<Image>();
}

void TouchToBrush::ShowWorkingTexture() {
    // The engine's Image shows sprite files; a picture drawn by code shows through a RawImage, which
    // takes over the Image's look and whole texture.
    auto* raw = GetComponent<RawImage>();
    if (!raw) {
        raw = gameObject()->AddComponent<RawImage>();
        if (auto* image = GetComponent<Image>()) {
            raw->color = image->color;
            raw->material = image->material;
            raw->raycastTarget = image->raycastTarget;
            image->SetEnabled(false);
        }
    }
    raw->texture = m_Texture;
    raw->uvRect = {0, 0, 1, 1};
}

Color32 TouchToBrush::SetColor32() const { return BrushStamp::ToColor32(setColor); }

}  // namespace game
