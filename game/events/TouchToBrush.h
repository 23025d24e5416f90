#pragma once
// The child rubs a brush tool over a picture: Erase overwrites every brushed pixel with a fixed colour,
// Appear gives it back its own colour. When fewer than clearRatio of the registered pixels remain, the
// rest is finished over about half a second and the event reports its clear.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameTask.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/events/BrushType.h"
#include "game/events/brush/BrushPointList.h"
#include "game/events/brush/BrushStamp.h"
#include "game/stage/EventBase.h"

namespace engine {
class Graphic;
class RawImage;
}  // namespace engine

namespace game {

class TouchToBrush : public EventBase {
  public:
    /// Erase or appear.
    BrushType brushType = BrushType::Erase;
    /// Sets up the stencil materials in SetBrushIndex.
    bool useStencil = false;
    /// Images drawn through this event's stencil.
    std::vector<engine::Ref<engine::Image>> stencilTarget;
    /// The colour an erased pixel receives.
    engine::Color setColor{0, 0, 0, 0};
    /// Cleared when fewer than clearRatio x totalCount registered pixels remain.
    float clearRatio = 0.1f;
    /// Washes rather than stamps: the circle sweeps the whole way from the previous pass to the contact,
    /// takes pixels by their centres, and its rim takes them unevenly, so the edge reads soft; off, the
    /// pass stamps circles along the way.
    bool wash = false;
    /// The washing rim, as a part of the brush's radius.
    float washRim = 0.3f;

    /// The working texture the picture shows, made by SetBrushIndex.
    std::shared_ptr<engine::Texture2D> m_Texture;
    /// The source pixels, bottom row first, used to fill m_Texture once; pointList reads the red, green
    /// and blue of its colours from here.
    std::vector<engine::Color32> m_Colors;
    /// A circle's contact has begun (or was first noticed while staying).
    bool collisionStart = false;
    /// The registered pixels not touched yet, with their source colours.
    BrushPointList pointList;
    /// Pixels registered at set-up.
    std::int32_t totalCount = 0;
    /// The event is cleared; painting stops.
    bool cleared = false;
    /// The picture's layout rectangle.
    engine::Ref<engine::RectTransform> rectTR;
    /// Half the layout size, scaled by the stage scale; z = 0.
    engine::Vector3 rectSize;
    /// World position of the picture's lower-left corner; z = 0.
    engine::Vector3 rectMin;
    /// The brush circle driving the painting.
    engine::Ref<engine::CircleCollider2D> collision;
    /// Where the previous paint pass ended.
    engine::Vector3 prevPoint;
    /// Position of the brush object at the previous contact notification (for sounds).
    engine::Vector3 collisionPoint;

    /// Builds the working texture and the pixel map, with stencil number `index`; once, before the
    /// event is first enabled.
    void SetBrushIndex(int index);
    /// One paint pass at the current position of `collision`.
    void CheckBrush();
    /// The paint pass: stamps of world radius `radius2` from prevPoint to `point`; `radius` is the
    /// circle's own radius, which sizes the pixel window.
    void UpdateTexture(engine::Vector3 point, float radius, float radius2);
    /// A readable copy of any texture.
    static std::shared_ptr<engine::Texture2D> duplicateTexture(const engine::Texture2D& source);
    /// Finishes the remaining pixels over about half a second of game time.
    engine::FrameTask ClearRamain();

    static void Reflect(engine::Fields<TouchToBrush>& f);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    void BeginContact(engine::CircleCollider2D& circle);
    // The picture's texture before set-up: a RawImage's (a picture drawn by code) or the Image's sprite.
    const engine::Texture2D* SourceTexture() const;
    // The graphic that shows the picture: the RawImage when there is one, else the Image.
    engine::Graphic* PictureGraphic() const;
    void ShowWorkingTexture();
    engine::Color32 SetColor32() const;

    BrushStamp m_stamps;
    std::uint32_t m_washSeed = 0;
};

}  // namespace game
