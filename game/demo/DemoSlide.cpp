#include "game/demo/DemoSlide.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"

namespace game {
using namespace engine;

void DemoSlide::Reflect(Fields<DemoSlide>& f) {
    f("image", &DemoSlide::image);
    f("speed", &DemoSlide::speed);
}

void DemoSlide::Start() {
    // An instance of its own, so sliding one picture leaves the others that share the material still.
    if (image)
        image->material =
            image->material ? std::make_shared<Material>(*image->material) : std::make_shared<Material>();
}

void DemoSlide::Update() {
    if (!image || !image->material) return;
    Vector2& offset = image->material->mainTextureOffset;
    offset += speed * Time::deltaTime;
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
}

}  // namespace game
