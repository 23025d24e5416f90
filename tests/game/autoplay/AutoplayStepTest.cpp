// The bot on steps the shipped games do not have yet, played by the kind of their touch: an apple a carrier
// picks up and takes to its bowl, a step that only a next button finishes. It acts by the finger alone and
// ends its run once the stage's last step is done.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/autoplay/Autoplay.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"

namespace {

// Carry holds an apple on the Target layer whose TouchToAttach aims at the bowl, and a basket on
// the Trigger layer with a ToolTouch; Look holds nothing but a button whose click calls OnNext on
// its parent. Paths are relative to the object that names them: from Next, .. is Look, and from
// Apple, ../Bowl is its sibling. Renaming or moving an object means changing these paths and the
// ones given to Find in the test. The text is YAML, so indentation gives the nesting.
constexpr const char* kScene = R"(scene: carry_and_next
objects:
  - name: Main Camera
    transform: {pos: [0, 0, -10]}
    components:
      - Camera: {fitWidth: 19.2}
  - name: Canvas
    rect: {size: [1920, 1080]}
    layer: UI
    components:
      - Canvas: {worldCamera: /Main Camera, scaleMode: FitInside}
      - EventSystem: {}
      - GameSetting: {camera: /Main Camera, StepBase: ./Step Base, startReadyTime: 0.2, stage: [./Step Base/Stage]}
    children:
      - name: Step Base
        rect: {size: [1920, 1080]}
        children:
          - name: Stage
            rect: {size: [1920, 1080]}
            components:
              - GameStage: {stage: ., steps: [./Carry, ./Look]}
            children:
              - name: Carry
                rect: {size: [1920, 1080]}
                components:
                  - GameStep: {finishWaitTime: 0.5}
                children:
                  - name: Bowl
                    rect: {pos: [600, -200], size: [200, 200]}
                    components:
                      - Image: {color: "#a0a0ff"}
                  - name: Apple
                    rect: {pos: [0, 250], size: [120, 120]}
                    layer: Target
                    components:
                      - Image: {color: "#ff4040"}
                      - CircleCollider2D: {radius: 50, isTrigger: true}
                      - TouchToAttach: {target: ../Bowl, destroyDistance: 0.5}
                  - name: Basket
                    rect: {pos: [-600, -200], size: [200, 200]}
                    layer: Trigger
                    components:
                      - Image: {color: "#c08040"}
                      - CircleCollider2D: {radius: 60, isTrigger: true}
                      - ToolTouch: {}
              - name: Look
                rect: {size: [1920, 1080]}
                components:
                  - GameStep: {finishWaitTime: 0.5}
                children:
                  - name: Next
                    rect: {pos: [800, -420], size: [180, 180]}
                    components:
                      - Image: {color: "#40c040"}
                      - Button: {onClick: [{target: .., method: GameStep.OnNext}]}
)";

TEST(AutoplayStep, CarriesAnItemToItsPlaceAndTapsTheNextButton) {
    engine::Player player;
    engine::LogCapture log;
    // The types must be known before Parse, which has to turn names such as GameStep and ToolTouch
    // into components.
    game::RegisterTypes();
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(kScene, "scenes/carry_and_next.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // A scene can come back along with errors, so both are checked. The message reads errors[0]
    // only when the check fails, and then the list is not empty.
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    engine::SceneManager::AddLoadedScene(std::move(scene));
    player.Step();
    // Held from the start because the bot changes the scene; the reference must still point to the
    // apple at the end, where it is expected to be switched off, not destroyed.
    engine::Ref<engine::GameObject> apple(engine::GameObject::Find("Canvas/Step Base/Stage/Carry/Apple"));
    ASSERT_TRUE(apple);
    engine::Ref<game::Autoplay> bot(game::Autoplay::Begin());
    // At most 7200 frames, two minutes at 60 a second, so a bot that gets nowhere ends the test
    // instead of hanging it. The outcome is then still Playing, and the check below prints what
    // stuck() says.
    for (int frame = 0; frame < 60 * 120 && bot->outcome() == game::Autoplay::Outcome::Playing; ++frame)
        player.Step();
    EXPECT_EQ(bot->outcome(), game::Autoplay::Outcome::Finished) << bot->stuck();
    EXPECT_FALSE(apple->activeSelf()) << "delivered to the bowl";
    EXPECT_EQ(log.Count("Finish Step"), 1) << "the apple's step, by its event";
    auto* stage = engine::GameObject::Find("Canvas/Step Base/Stage")->GetComponent<game::GameStage>();
    // The steps have indices 0 and 1, so 2 is one past the last.
    EXPECT_EQ(stage->currentStep, 2) << "past both steps";
    EXPECT_FALSE(stage->steps[1]->start) << "the next button finished the last step";
}

}  // namespace
