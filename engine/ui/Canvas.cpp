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

void Canvas::Reflect(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("sortingOrder", &Canvas::sortingOrder);
    f("worldCamera", &Canvas::worldCamera);
}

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
    float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 1080.f;
    Camera* cam = camera();
    float viewHeight = 2.f * (cam ? cam->orthographicSize : kDefaultViewSize);
    float scale = viewHeight / refHeight;

    rt->pivot = {0.5f, 0.5f};
    rt->SetSizeWithCurrentAnchors({refHeight * Screen::aspect(), refHeight});
    rt->SetLocalScale({scale, scale, scale});
    Vector3 centre = cam ? cam->transform()->position() : Vector3{};
    rt->SetPosition({centre.x, centre.y, rt->position().z});
    scaleFactor = static_cast<float>(Screen::height()) / refHeight;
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
