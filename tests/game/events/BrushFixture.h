#pragma once
// Shared pieces of the brush tests: a picture drawn by code whose lower-left corner is at the world origin
// (the stage setting of the touch fixture sits at the origin with scale 1), a source colour per pixel that
// tells every pixel apart, and brush circles on the "Trigger" layer.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Settings.h"
#include "engine/ui/RawImage.h"
#include "game/events/TouchToBrush.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::brush_test {
using engine::Color32;
using engine::GameObject;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

/// The source colour of pixel (x, y): its place in red and green, the given alpha.
inline Color32 Source(int x, int y, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, alpha};
}

class BrushFixture : public tool_test::ToolFixture {
  protected:
    using Alpha = std::function<std::uint8_t(int x, int y)>;

    /// A picture event of w × h pixels at `ppu` pixels per world unit, with a trigger box of its size;
    /// `alpha` gives each source pixel's alpha (255 when none). SetBrushIndex(1) has run, no frame yet.
    TouchToBrush* Picture(BrushType type, int w, int h, float ppu = 10, const Alpha& alpha = nullptr) {
        GameObject* go = GameObject::Create("Picture", nullptr, true);
        go->SetActive(false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = {static_cast<float>(w) / ppu, static_cast<float>(h) / ppu};
        rt->SetPosition({rt->sizeDelta.x / 2, rt->sizeDelta.y / 2, 0});
        source = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) source->SetPixel32(x, y, Source(x, y, alpha ? alpha(x, y) : 255));
        source->Apply();
        go->AddComponent<engine::RawImage>()->texture = source;
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = rt->sizeDelta;
        box->isTrigger = true;
        auto* brush = go->AddComponent<TouchToBrush>();
        brush->brushType = type;
        go->SetActive(true);
        brush->SetBrushIndex(1);
        return brush;
    }

    /// A trigger circle of world radius `r` at `at`.
    engine::CircleCollider2D* Circle(Vector3 at, float r) {
        GameObject* go = GameObject::Create("Brush");
        go->layer = engine::Settings::LayerIndex("Trigger");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->radius = r;
        c->isTrigger = true;
        return c;
    }

    /// The working texture's pixel (x, y).
    static Color32 Shown(const TouchToBrush& b, int x, int y) { return b.m_Texture->GetPixel32(x, y); }

    std::shared_ptr<Texture2D> source;
};

}  // namespace game::brush_test
