/*
 * Builds a low-resolution mask over a picture and paints it wherever a circle collider rests on
 * its trigger box. SetInfo has to run first, since it makes the texture, the point list's
 * dimensions and the trigger. Each contact goes from OnTriggerStay2D to UpdateTexture, which turns
 * the world position into mask pixels, stamps them and checks how many registered points remain.
 * Once few enough are left, the cleared flag stops further painting, ClearRamain finishes the rest
 * over time and the callback reports the clear.
 */
#include "game/events/BrushTarget.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/events/TouchToBrush.h"
#include "game/events/brush/BrushFinish.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
// The pixel rectangle the picture shows: its sprite's, or the part of its texture a RawImage shows.
Rect DisplayedRect(const Graphic* picture) {
    if (auto* image = dynamic_cast<const Image*>(picture); image && image->sprite) return image->sprite->rect;
    if (auto* raw = dynamic_cast<const RawImage*>(picture); raw && raw->texture) {
        const float w = static_cast<float>(raw->texture->width()),
                    h = static_cast<float>(raw->texture->height());
        // uvRect holds fractions of the texture: an x of 0.5 on a texture 512 pixels wide gives
        // pixel 256.
        return {raw->uvRect.x * w, raw->uvRect.y * h, raw->uvRect.width * w, raw->uvRect.height * h};
    }
    // Without a sprite or texture the rectangle is empty, which leads to a 0 x 0 mask that
    // UpdateTexture refuses to paint.
    return {};
}
}  // namespace

void BrushTarget::Reflect(Fields<BrushTarget>& f) {
    f("brushType", &BrushTarget::brushType);
    f("clearRatio", &BrushTarget::clearRatio);
    f("setColor", &BrushTarget::setColor);
}

void BrushTarget::SetInfo(Graphic* picture, BrushType type, float ratio, int stencilIndex, Callback finish) {
    clearRatio = ratio;
    brushType = type;
    clearCallback = std::move(finish);

    // The engine's Image shows sprite files; the mask is drawn by code, so it shows through a RawImage.
    auto* shown = gameObject()->AddComponent<RawImage>();
    GameSetting* setting = GameSetting::instance();
    if (setting && setting->brush) {
        // A copy of the stage's brush material, so the stencil number set on it belongs to this
        // mask alone.
        shown->material = std::make_shared<Material>(*setting->brush);
        shown->material->SetFloat("_Stencil", static_cast<float>(stencilIndex));
    }

    const Rect displayed = DisplayedRect(picture);
    // Rounded down to whole pixels: a picture 510 pixels wide gives 127.5, so a mask 127 wide.
    const int w = static_cast<int>(std::floor(displayed.width * 0.25f));
    const int h = static_cast<int>(std::floor(displayed.height * 0.25f));
    m_Texture = std::make_shared<Texture2D>(std::max(w, 0), std::max(h, 0));
    m_Texture->filterMode = Texture2D::FilterMode::Bilinear;
    m_Texture->wrapMode = Texture2D::WrapMode::Clamp;
    m_Texture->Apply();
    // Sized to the mask, so that a caller may register pixels; none is registered here.
    pointList.Begin(m_Texture->width(), m_Texture->height());

    totalCount = pointList.Count();

    // The picture's rectangle at a quarter, its offset kept.
    shown->texture = m_Texture;
    // A picture less than four pixels wide or high has a mask size of 0, which must not be divided
    // by.
    if (w > 0 && h > 0)
        shown->uvRect = {displayed.x / static_cast<float>(w), displayed.y / static_cast<float>(h), 1, 1};

    auto* box = gameObject()->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    if (auto* rt = GetComponent<RectTransform>()) box->size = {rt->rect().width, rt->rect().height};
    const int target = Settings::LayerIndex("Target");
    // A negative index leaves the object on the layer it already has.
    if (target >= 0) gameObject()->layer = target;
}

void BrushTarget::OnTriggerStay2D(Collider2D* other) {
    if (!enabled()) return;
    auto* circle = dynamic_cast<CircleCollider2D*>(other);
    if (!circle) return;
    const Bounds bounds = circle->bounds();
    // The collider's own radius and its radius in the world can differ through scaling, so the
    // second is measured from the bounds: a centre at x 4 and a left edge at x 3 give 1.
    UpdateTexture(bounds.center, circle->radius, bounds.center.x - bounds.min().x);
}

void BrushTarget::UpdateTexture(Vector3 point, float radius, float radius2) {
    auto* rt = GetComponent<RectTransform>();
    // After clearing, the remaining pixels belong to ClearRamain; before SetInfo there is no mask
    // to paint.
    if (cleared || !m_Texture || !rt || m_Texture->width() == 0 || m_Texture->height() == 0) return;
    const int W = m_Texture->width(), H = m_Texture->height();

    // The geometry follows the stage setting's current scale and position on every pass.
    GameSetting* setting = GameSetting::instance();
    const Vector3 scale = setting ? setting->transform()->localScale() : Vector3{1, 1, 1};
    const Vector3 origin = setting ? setting->transform()->position() : Vector3{};
    const Rect layout = rt->rect();
    const Vector3 position = rt->position();
    const Vector3 half{layout.width * 0.5f * scale.x, layout.height * 0.5f * scale.y, 0};
    Vector3 corner = position - half + origin;
    corner.z = 0;
    const Vector2 S{layout.width * scale.x, layout.height * scale.y};

    // The stamp is placed in the unrotated frame; the rotation comes back as a pure turn about the view axis.
    const float g = rt->localRotation().eulerAngles().z;
    // Turning the contact back by the picture's angle lets the stamp work on an upright rectangle:
    // with the picture at 90 degrees, a point 2 above its position is treated as 2 to the right.
    const Vector3 q = position + Quaternion::Euler(0, 0, -g) * (point - position);
    // The radius in mask pixels, separately for each axis because the mask may be stretched: 128
    // pixels across a layout width of 512 turn a radius of 40 into 10.
    const float rx = static_cast<float>(W) * radius / layout.width;
    const float ry = static_cast<float>(H) * radius / layout.height;
    const BrushStamp::Window window = BrushStamp::WindowAt({q.x - corner.x, q.y - corner.y}, S, W, H, rx, ry);
    const bool erase = brushType == BrushType::Erase;
    const Color32 eraseColor = SetColor32();
    BrushStamp::Box written;
    m_stamps.Add(*m_Texture, pointList, {{corner.x, corner.y}, S}, {q.x, q.y}, window, radius2 * radius2,
                 !erase);
    m_stamps.Paint(*m_Texture, pointList, erase ? &eraseColor : nullptr, written, true);

    if (!written.empty()) written.MarkOn(*m_Texture);
    m_Texture->Apply();
    const Quaternion turned = rt->localRotation();
    // Removes any tilt about x or y but keeps the turn about the view axis; an untilted picture is
    // not written to.
    if (turned.x != 0 || turned.y != 0) rt->SetLocalRotation(Quaternion::Euler(0, 0, g));

    if (BrushFinish::IsCleared(pointList.Count(), clearRatio, totalCount)) {
        // Set before the callback, so later contacts return early and the clear is reported once.
        // With a ratio of 0.1 and 2000 registered pixels it comes when fewer than 200 remain.
        cleared = true;
        StartTask(ClearRamain());
        if (clearCallback) clearCallback();
    }
}

// Works in rounds: wait, let BrushFinish continue, and stop when Resume returns true. The colour
// and brush type are read again in each round, so a change made meanwhile takes effect.
FrameTask BrushTarget::ClearRamain() {
    BrushFinish finish(pointList);
    co_await Seconds{BrushFinish::kClearWait};
    for (;;) {
        const Color32 eraseColor = SetColor32();
        if (finish.Resume(*m_Texture, pointList, brushType == BrushType::Erase ? &eraseColor : nullptr))
            co_return;
        co_await Seconds{BrushFinish::kClearWait};
    }
}

std::shared_ptr<Texture2D> BrushTarget::duplicateTexture(const Texture2D& source) {
    // The steady clock keeps a change of the system time out of the measurement.
    const auto begun = std::chrono::steady_clock::now();
    auto copy = TouchToBrush::duplicateTexture(source);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    Debug::Log("Copy Texture " + std::to_string(took.count()));
    return copy;
}

}  // namespace game
