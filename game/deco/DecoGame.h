#pragma once
// The decoration step: the child decorates a container from the catalogue panel, drags free items about
// and throws them in the trash box; the next button saves and finishes the step. Leaving the step's scene
// any other way saves the layout too, so a visit's work is never lost while its purchases stay spent.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class DecoItems;
class DecoTrashBox;
class TouchToMove;
class UIDecoList;

class DecoGame : public engine::Behaviour {
  public:
    /// The catalogue panel.
    engine::Ref<UIDecoList> decoUI;
    /// The trash box; may be absent.
    engine::Ref<DecoTrashBox> trashBox;
    /// Template of the effect played when an item is placed (holds an Effect); may be absent.
    engine::Ref<engine::GameObject> decoEffect;
    /// The container being decorated.
    engine::Ref<DecoItems> itemInfo;
    /// The copy of decoEffect that plays.
    engine::Ref<engine::GameObject> decoEffectCreate;

    /// The container's name: the key of its prices and purchases.
    std::string GetDecoName() const;

    /// The step is prepared: the panel hidden, the saved decoration (or the defaults) placed.
    void InitDecoGame();
    /// The step starts: the panel shows the catalogue.
    void StartGame();
    /// Saves, hides the panel and finishes the step.
    void Finish();
    /// Places an item; the placement effect plays unless it is restored (`isInit`).
    void SetDecoItem(int category, int itemIndex, bool isInit);
    void RemoveDecoItem(engine::GameObject* item);
    void OnDragItem(TouchToMove* item);
    void OnTouchUp(TouchToMove* item);

    static void Reflect(engine::Fields<DecoGame>& f);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    /// Saves the layout once for a leaving that did not go through Finish.
    void SaveOnLeave();

    bool m_started = false;   // the child has been decorating since StartGame
    bool m_finished = false;  // Finish has saved the visit
    bool m_saved = false;     // a leaving has saved it (until the app comes back from a pause)
};

}  // namespace game
