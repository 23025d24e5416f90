/*
 * Passes the finger's press and lift on to the brush tip, which keeps the held state. Awake
 * prepares the tip first, so the callbacks find it ready.
 */
#include "game/stage/ToolBrush.h"

#include "engine/data/Fields.h"
#include "engine/system/Settings.h"

namespace game {
using namespace engine;

void ToolBrush::Reflect(Fields<ToolBrush>& f) { f("collider", &ToolBrush::collider); }

void ToolBrush::Awake() {
    Tool::Awake();
    if (collider) {
        // The tip gets the trigger layer, not the tool itself, because the tip is what makes
        // contact.
        collider->layer = Settings::LayerIndex("Trigger");
        brushCollider = collider->GetComponent<ToolBrushCollider>();
        if (!brushCollider) brushCollider = collider->AddComponent<ToolBrushCollider>();
    }
    ConnectTouchMove([this](Vector3 screen) { OnTouchDown(screen); },
                     [this](Vector3 screen) { OnTouchUp(screen); });
}

void ToolBrush::OnTouchDown(Vector3) {
    if (!finish && brushCollider) brushCollider->SetPointDown(true);
}

void ToolBrush::OnTouchUp(Vector3) {
    if (!finish && brushCollider) brushCollider->SetPointDown(false);
}

}  // namespace game
