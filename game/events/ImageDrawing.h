#pragma once
// A UI picture becomes a blank canvas of its size; while something touches its trigger area, the brush
// object's circle paints a fixed colour in a disc of texture pixels around the brush position, at most once
// every checkTerm seconds. It never finishes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Texture2D.h"
#include "game/events/brush/BrushPointList.h"

namespace game {

class ImageDrawing : public engine::Behaviour {
  public:
    /// The brush: a scene object with a circle collider.
    engine::Ref<engine::GameObject> brushCollider;
    /// The colour painted.
    engine::Color setColor{0, 0, 0, 0};
    /// Seconds of contact between two paint passes.
    float checkTerm = 0.033333f;
    /// The canvas the picture shows.
    std::shared_ptr<engine::Texture2D> m_Texture;
    /// The canvas pixels at creation, bottom row first.
    std::vector<engine::Color32> m_Colors;
    /// Contact time since the last paint pass.
    float checkTime = 0;
    /// Something is in trigger contact.
    bool collisionStart = false;
    /// The pixels not painted yet, by key x × 100000 + y.
    BrushPointList pointList;
    /// Pixels registered at creation.
    std::int32_t totalCount = 0;

    /// Puts every pixel of the canvas in pointList, as at creation (a blank page).
    void RegisterEveryPixel();
    /// One paint pass: the pixels within `radius` texture pixels of the pixel under world `point`.
    void UpdateTexture(engine::Vector3 point, float radius);

    /// The configuration fields, for scene files.
    static void Reflect(engine::Fields<ImageDrawing>& f);

  protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace game
