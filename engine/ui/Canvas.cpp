/*
 * Keeps root canvases sized, scaled and centred to fill the camera's view. Enabled canvases sit in
 * one shared list; layout runs on enable, in LateUpdate and through UpdateAll, and nested canvases
 * are left alone.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/system/Screen.h"

namespace engine {
namespace {
constexpr float kDefaultViewSize = 5.4f;

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

std::span<const EnumEntry> EnumNames(Canvas::ScaleMode) {
    static const EnumEntry names[] = {{"MatchHeight", 0}, {"FitInside", 1}};
    return names;
}

void Canvas::Reflect(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("scaleMode", &Canvas::scaleMode);
    f("sortingOrder", &Canvas::sortingOrder);
    f("worldCamera", &Canvas::worldCamera);
}

// Erasing an absent pointer does nothing, so this is harmless after OnDisable and leaves no
// dangling entry without it.
Canvas::~Canvas() { std::erase(Enabled(), this); }

void Canvas::OnEnable() {
    Enabled().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::LateUpdate() { UpdateLayout(); }

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (go->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !isRootCanvas()) return;
    const float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 1080.f;
    const float aspect = Screen::aspect();
    float height = refHeight;
    // At the reference height the screen shows refHeight * aspect units across; if the reference
    // is wider, the height grows until it fits. For 1920x1080 on a 1024x768 screen, 1440 is less
    // than 1920, so the height becomes 1920 / 1.333 = 1440 and scaleFactor 768 / 1440 = 0.533.
    if (scaleMode == ScaleMode::FitInside && referenceResolution.x > refHeight * aspect)
        height = referenceResolution.x / aspect;
    Camera* cam = camera();
    const float viewHeight = 2.f * (cam ? cam->viewSize() : kDefaultViewSize);
    const float scale = viewHeight / height;

    // With the pivot in the middle, the position set below is the rect's centre.
    rt->pivot = {0.5f, 0.5f};
    rt->SetSizeWithCurrentAnchors({height * aspect, height});
    rt->SetLocalScale({scale, scale, scale});
    Vector3 centre = cam ? cam->transform()->position() : Vector3{};
    rt->SetPosition({centre.x, centre.y, rt->position().z});
    scaleFactor = static_cast<float>(Screen::height()) / height;
}

void Canvas::UpdateAll() {
    auto canvases = Enabled();  // a layout never enables canvases, but stay safe
    for (Canvas* c : canvases) c->UpdateLayout();
}

Canvas* Canvas::RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (; go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

const std::vector<Canvas*>& Canvas::allCanvases() { return Enabled(); }

}  // namespace engine
