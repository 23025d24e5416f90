#pragma once
// The easel's page, drawn on with crayons through its ImageDrawing. The crayon in the hand gives the page
// its colour and its tip; the page draws only while a crayon is held, so a crayon let go on the page, or
// gliding home once the step is over, draws nothing; a fast stroke is drawn as a line, not as dots; and
// every frame a held crayon moves on the page adds to the step's drawing time. A new page wipes it. The
// page of a finished step is kept as a PNG in the child's drawings folder, where the parents find it.
#include <filesystem>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class ImageDrawing;
class TouchToFill;

/// A crayon of the easel (a brush tool, whose tip draws) and the colour it draws in.
struct EaselCrayon {
    engine::Ref<engine::GameObject> crayon;
    engine::Color color{0, 0, 0, 1};

    static void Reflect(engine::Fields<EaselCrayon>& f);
};

class Easel : public engine::Behaviour {
  public:
    std::vector<EaselCrayon> crayons;
    /// The step's event that fills while the child draws (continuous, run by the crayons); may be none.
    engine::Ref<TouchToFill> drawingTime;
    /// What the kept picture shows where nothing is drawn.
    engine::Color paper{1, 1, 1, 1};
    /// The file the finished page was kept in; empty until then.
    std::filesystem::path kept;

    /// A scene button: the page is blank again.
    void OnNewPage();
    /// Writes the page over the paper colour as a PNG into the drawings folder; false (logged) when it
    /// cannot.
    bool Keep();

    static void Reflect(engine::Fields<Easel>& f);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    const EaselCrayon* Held() const;
    void Stroke(engine::Vector3 from, engine::Vector3 to, float radius);

    engine::Ref<ImageDrawing> m_page;
    engine::Ref<engine::GameObject> m_holding;
    engine::Vector3 m_last;
    bool m_keepDone = false;
};

}  // namespace game
