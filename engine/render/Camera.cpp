/*
 * Converts between screen pixels and world units for a view centred on a camera, and keeps the
 * list of enabled cameras from which main() picks. Conversions and clamping build a View from the
 * camera and the current screen size on each call, so a moved camera or resized screen takes
 * effect at once. A null camera gives a view at the origin.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/system/Screen.h"

namespace engine {
namespace {
constexpr float kDefaultSize = 5.4f;

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// A zero size would make the view a point; keep it a tiny view instead.
float UnitsPerPixel(float size) { return 2.f * std::max(size, 1e-4f) / static_cast<float>(Screen::height()); }

// Where the view sits and its world units per pixel; the default view sits at the origin.
struct View {
    Vector3 at;
    float k;
    float halfW = static_cast<float>(Screen::width()) * 0.5f;
    float halfH = static_cast<float>(Screen::height()) * 0.5f;
};

View ViewOf(const Camera* camera) {
    return camera ? View{camera->transform()->position(), UnitsPerPixel(camera->viewSize())}
                  : View{{}, UnitsPerPixel(kDefaultSize)};
}
}  // namespace

void Camera::Reflect(Fields<Camera>& f) {
    f("orthographic", &Camera::orthographic);
    f("orthographicSize", &Camera::orthographicSize);
    f("fitWidth", &Camera::fitWidth);
    f("depth", &Camera::depth);
    f("backgroundColor", &Camera::backgroundColor);
}

// Erasing a camera that OnDisable already took out does nothing; either way the list keeps no
// pointer to a destroyed camera.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The list is in enabling order, so the strict comparison lets the earlier camera win a tie.
    for (Camera* c : Enabled())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

float Camera::worldUnitsPerPixel() const { return UnitsPerPixel(viewSize()); }

// With fitWidth 10.8 and aspect 0.5, the second value is 0.5 × 10.8 / 0.5 = 10.8, which beats 5.4:
// the view is 21.6 units tall and 10.8 wide.
float Camera::viewSize() const { return std::max(orthographicSize, 0.5f * fitWidth / Screen::aspect()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorld(this, screen); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreen(this, world); }

Vector3 Camera::ScreenToWorld(const Camera* camera, Vector3 screen) {
    const View v = ViewOf(camera);
    // At size 5.4 on a screen 1080 high, k is 10.8 / 1080 = 0.01, so a pixel 100 right of the
    // middle lies 1 unit right of the camera.
    return {v.at.x + (screen.x - v.halfW) * v.k, v.at.y + (screen.y - v.halfH) * v.k, v.at.z + screen.z};
}

Vector3 Camera::WorldToScreen(const Camera* camera, Vector3 world) {
    const View v = ViewOf(camera);
    return {(world.x - v.at.x) / v.k + v.halfW, (world.y - v.at.y) / v.k + v.halfH, world.z - v.at.z};
}

Vector3 Camera::ClampToView(const Camera* camera, Vector3 world) {
    const View v = ViewOf(camera);
    const float w = v.halfW * v.k, h = v.halfH * v.k;
    return {std::clamp(world.x, v.at.x - w, v.at.x + w), std::clamp(world.y, v.at.y - h, v.at.y + h),
            world.z};
}

void Camera::KeepInView(const Camera* camera, Transform& transform) {
    const Vector3 at = transform.position();
    if (const Vector3 in = ClampToView(camera, at); in != at) transform.SetPosition(in);
}

}  // namespace engine
