/*
 * Swaps a UI picture for a clear texture of the same size and paints discs into it while a trigger
 * contact lasts. Awake builds the texture and registers its pixels in pointList; the trigger
 * callbacks only flip collisionStart, which Update reads to gather contact time and, past
 * checkTerm, run one UpdateTexture pass. Each painted pixel is taken out of pointList, so its
 * count against totalCount tells how much is still bare.
 */
#include "game/events/ImageDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/events/brush/BrushStamp.h"
#include "game/events/brush/EraseStroke.h"
#include "game/events/brush/PictureTexture.h"

namespace game {
using namespace engine;

void ImageDrawing::Reflect(Fields<ImageDrawing>& f) {
    f("brushCollider", &ImageDrawing::brushCollider);
    f("setColor", &ImageDrawing::setColor);
    f("checkTerm", &ImageDrawing::checkTerm);
}

void ImageDrawing::Awake() {
    const Texture2D* source = PictureTexture::OfImage(*gameObject());
    if (!source) return;
    const int W = source->width(), H = source->height();
    m_Texture = PictureTexture::Make(W, H);
    // The picture's pixels, every one then made clear: only its size counts.
    m_Colors.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), Color32{0, 0, 0, 0});
    RegisterEveryPixel();
    // Taken before any painting, since every later pass measures its progress against this full
    // count.
    totalCount = pointList.Count();
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    PictureTexture::ShowOnImage(*gameObject(), m_Texture);
}

void ImageDrawing::RegisterEveryPixel() {
    if (!m_Texture) return;
    const int W = m_Texture->width(), H = m_Texture->height();
    // Every pixel, whatever its colour: a row of opaque ones registers them all.
    pointList.Begin(W, H);
    const std::vector<Color32> every(static_cast<std::size_t>(W), Color32{0, 0, 0, 255});
    for (int y = 0; y < H; ++y) pointList.AddRow(y, every.data());
    pointList.UseColors(m_Colors.data());
}

void ImageDrawing::OnTriggerEnter2D(Collider2D* /*other*/) { collisionStart = true; }

void ImageDrawing::OnTriggerExit2D(Collider2D* /*other*/) { collisionStart = false; }

void ImageDrawing::Update() {
    if (!collisionStart) return;
    checkTime += Time::deltaTime;
    if (checkTime <= checkTerm) return;
    // The excess is dropped, not carried over: with a term of 0.033333 and frames of 0.02 s, a
    // pass comes at 0.04 and the next count starts from 0.
    checkTime = 0;
    if (!brushCollider) return;
    auto* circle = brushCollider->GetComponent<CircleCollider2D>();
    if (!circle) return;
    UpdateTexture(brushCollider->transform()->position(), circle->radius);
}

void ImageDrawing::UpdateTexture(Vector3 point, float radius) {
    auto* own = GetComponent<Collider2D>();
    if (!m_Texture || !own) return;
    const int W = m_Texture->width(), H = m_Texture->height();
    const Vector2Int c = EraseStroke::PixelAt(*own, {point.x, point.y}, W, H);
    // The radius counts texture pixels.
    auto edge = [](float v, int limit) {
        // Clamping keeps the loops inside the texture: with W = 100, c.x = 5 and radius 10, x runs
        // from 0 to 14, as xmax itself is excluded.
        return static_cast<int>(std::floor(std::clamp(v, 0.f, static_cast<float>(limit))));
    };
    const int xmin = edge(static_cast<float>(c.x) - radius, W),
              xmax = edge(static_cast<float>(c.x) + radius, W);
    const int ymin = edge(static_cast<float>(c.y) - radius, H),
              ymax = edge(static_cast<float>(c.y) + radius, H);
    const Color32 color = BrushStamp::ToColor32(setColor);
    const float r2 = radius * radius;
    for (int x = xmin; x < xmax; ++x)
        for (int y = ymin; y < ymax; ++y) {
            const float dx = static_cast<float>(x - c.x), dy = static_cast<float>(y - c.y);
            // Squares are compared to avoid a root: for radius 5 the offset (3, 4) gives 25 and is
            // painted, (4, 4) gives 32 and is skipped.
            if (dx * dx + dy * dy > r2) continue;
            m_Texture->SetPixel32(x, y, color);
            pointList.Remove(x, y);
        }
    m_Texture->Apply();
    // Out of 1000 pixels this holds once 799 or fewer are left. It only logs; painting goes on.
    if (static_cast<float>(pointList.Count()) < 0.8f * static_cast<float>(totalCount)) Debug::Log("AAA");
}

}  // namespace game
