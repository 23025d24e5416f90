/*
 * Turns the movement of a held crayon into strokes on a page and keeps the finished page as a PNG.
 * LateUpdate first saves the page once the drawing time has cleared, then looks for a held crayon
 * and hands its tip and colour to the page component, which stays disabled without one. While the
 * page reports contact, Stroke fills the gap since the last tip position, and real movement adds
 * to the drawing time.
 */
#include "game/events/Easel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/events/ImageDrawing.h"
#include "game/events/TouchToFill.h"
#include "game/input/PressLift.h"
#include "game/stage/ToolBrush.h"
#include "game/ui/UIParentsCorner.h"

namespace game {
using namespace engine;

namespace {
constexpr float kMoved = 0.01f;  // world units a held crayon must move in a frame to count as drawing

// Null when the crayon has no ToolBrush or the brush has no collider; LateUpdate then acts as if
// no crayon were held.
GameObject* TipOf(const GameObject& crayon) {
    auto* brush = crayon.GetComponent<ToolBrush>();
    return brush ? brush->collider.get() : nullptr;
}

// Local time as drawing-YYYYMMDD-HHMMSS.png, so the pictures sort by when they were drawn.
std::string FileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[40];
    std::strftime(name, sizeof name, "drawing-%Y%m%d-%H%M%S", &local);
    return name;
}
}  // namespace

void EaselCrayon::Reflect(Fields<EaselCrayon>& f) {
    f("crayon", &EaselCrayon::crayon);
    f("color", &EaselCrayon::color);
}

void Easel::Reflect(Fields<Easel>& f) {
    f("crayons", &Easel::crayons);
    f("drawingTime", &Easel::drawingTime);
    f("paper", &Easel::paper);
    f.Method("OnNewPage", &Easel::OnNewPage);
}

void Easel::Awake() {
    m_page = GetComponent<ImageDrawing>();
    // Nothing draws until a crayon is picked up.
    if (m_page) m_page->SetEnabled(false);
}

// Returns the first match in list order. The pointer leads into the crayons vector, so it must not
// be kept across a change of that list.
const EaselCrayon* Easel::Held() const {
    for (const EaselCrayon& c : crayons) {
        if (!c.crayon || !c.crayon->activeInHierarchy()) continue;
        auto* tool = c.crayon->GetComponent<Tool>();
        auto* lift = c.crayon->GetComponent<PressLift>();
        if (tool && !tool->finish && lift && lift->held) return &c;
    }
    return nullptr;
}

void Easel::LateUpdate() {
    if (!m_keepDone && drawingTime && drawingTime->cleared) {
        // Set before saving, so the save is attempted once and a failure is not repeated every
        // frame.
        m_keepDone = true;
        Keep();
    }
    ImageDrawing* page = m_page.get();
    if (!page) return;
    const EaselCrayon* held = Held();
    GameObject* tip = held ? TipOf(*held->crayon) : nullptr;
    auto* circle = tip ? tip->GetComponent<CircleCollider2D>() : nullptr;
    if (!circle) {
        page->SetEnabled(false);
        // Forgetting the crayon makes the next pick-up start a fresh stroke, even with the same
        // crayon.
        m_holding = nullptr;
        return;
    }
    const Vector3 at = tip->transform()->position();
    // A newly held crayon starts from its own tip, so no line runs from where the previous one
    // stopped.
    if (m_holding.get() != held->crayon.get()) {
        m_holding = held->crayon;
        m_last = at;
    }
    page->brushCollider = tip;
    page->setColor = held->color;
    page->SetEnabled(true);
    if (page->collisionStart) {
        Stroke(m_last, at, circle->radius);
        if (drawingTime && (at - m_last).magnitude() > kMoved) drawingTime->Fill();
    }
    // Follows the tip off the page too, so coming back draws no line from the point where it left.
    m_last = at;
}

// The page paints one disc per pass; between this frame's tip and the last one discs are laid half a
// radius apart, so that a quick scribble stays a line.
void Easel::Stroke(Vector3 from, Vector3 to, float radius) {
    auto* own = GetComponent<Collider2D>();
    if (!own || !m_page->m_Texture) return;
    // World size of one page pixel: 10 units across 500 pixels give 0.02. A radius of 8 pixels
    // then spaces the discs 0.08 apart, and a way of 0.3 takes 4 of them. The minimum of one pixel
    // keeps the spacing above zero for tiny radii.
    const float perPixel = own->bounds().size().x / static_cast<float>(m_page->m_Texture->width());
    const float spacing = std::max(radius * 0.5f, 1.f) * perPixel;
    const float way = (to - from).magnitude();
    const int discs = static_cast<int>(std::ceil(way / spacing));
    // Starts at 1 because the previous frame ended at the starting point; the last disc lands
    // exactly on the new one. Without movement there are no discs and no division by zero.
    for (int i = 1; i <= discs; ++i)
        m_page->UpdateTexture(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(discs)),
                              radius);
}

// Leaves the drawing time and m_keepDone alone, so a wiped page does not undo the step's progress.
void Easel::OnNewPage() {
    ImageDrawing* page = m_page.get();
    if (!page || !page->m_Texture) return;
    Texture2D& texture = *page->m_Texture;
    texture.SetPixels32(page->m_Colors);  // the blank page it was made with
    texture.Apply();
    page->RegisterEveryPixel();
}

bool Easel::Keep() {
    ImageDrawing* page = m_page.get();
    if (!page || !page->m_Texture) return false;
    const Texture2D& texture = *page->m_Texture;
    const int W = texture.width(), H = texture.height();
    // The page over its paper, top row first as PNG files hold it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 4);
    // Blends ink over paper by alpha and rounds to a byte: ink 0 at alpha 0.5 over paper 1 gives
    // 127.5, stored as 128.
    auto over = [](float ink, float a, float under) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(ink * a + under * (1 - a), 0.f, 1.f) * 255));
    };
    std::size_t i = 0;
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x) {
            const Color32 c = texture.GetPixel32(x, y);
            const float a = static_cast<float>(c.a) / 255;
            rgba[i++] = over(static_cast<float>(c.r) / 255, a, paper.r);
            rgba[i++] = over(static_cast<float>(c.g) / 255, a, paper.g);
            rgba[i++] = over(static_cast<float>(c.b) / 255, a, paper.b);
            // Opaque throughout, as the paper is already mixed in; the paper's own alpha is not
            // used.
            rgba[i++] = 255;
        }
    const std::filesystem::path folder = UIParentsCorner::DrawingsFolder();
    std::error_code error;
    // The error code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogWarning("Easel: cannot make the drawings folder " + folder.string() + ": " +
                          error.message());
        return false;
    }
    // Two pages finished within one second keep both.
    const std::string name = FileName();
    std::filesystem::path path = folder / (name + ".png");
    // The second picture of the same second gets the suffix -2, the next -3. A failing check
    // counts as not existing, so it ends the search as well.
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder / (name + "-" + std::to_string(n) + ".png");
    if (!WritePng(path.string(), rgba, W, H)) return false;
    // Assigned only after a successful write, so a failed save leaves the earlier path in place.
    kept = path;
    Debug::Log("Kept drawing " + path.string());
    return true;
}

}  // namespace game
