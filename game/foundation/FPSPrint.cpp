#include "game/foundation/FPSPrint.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/GUI.h"
#include "engine/system/Screen.h"

namespace game {
using namespace engine;

void FPSPrint::Reflect(Fields<FPSPrint>& f) { f("deltaTime", &FPSPrint::deltaTime); }

void FPSPrint::Update() { deltaTime += (Time::unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSPrint::OnGUI() {
    int w = Screen::width(), h = Screen::height();
    int size = h * 2 / 100;
    // The label's rectangle is (0, 0, w, size) counted from the top; GUI counts from the bottom.
    Rect rect{0, static_cast<float>(h - size), static_cast<float>(w), static_cast<float>(size)};
    float msec = deltaTime * 1000.0f;
    float fps = 1.0f / deltaTime;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", msec, fps);
    GUI::Label(rect, text, size, Color{0, 0, 0.5f, 1}, TextAnchor::UpperLeft);
}

}  // namespace game
