#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ContentCheck.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/GameTypes.h"
#include "game/app/ContentRules.h"

using namespace engine;

namespace {
struct ContentRulesTest : testing::Test {
    void SetUp() override {
        game::RegisterTypes();
        Paths::SetContent(MEADOW_FIXTURES_DIR "/content_rules");
    }
    void TearDown() override {
        Paths::SetContent("");
        Settings::Reset();
    }
    Player player;  // registers the engine's types
};

// Each fixture scene breaks one rule; each finding names the file, the line, the object and the fault.
// The objects beside them that keep the rules (a step with a next button, a bird that flies in to be fed,
// a painted picture with alpha, the small buttons of the parents' corner) give none.
TEST_F(ContentRulesTest, EachBrokenRuleIsOneLineAtItsPlace) {
    const std::vector<std::string> expected = {
        "scenes/assets.yaml:11: /Canvas/Picture: Image.sprite: art/none.svg: no such file "
        "(" MEADOW_FIXTURES_DIR "/content_rules/art/none.svg)",
        "scenes/assets.yaml:14: /Canvas/Ding: SoundEvent.clip: sounds/none.ogg: no such file "
        "(" MEADOW_FIXTURES_DIR "/content_rules/sounds/none.ogg)",
        "scenes/brush.yaml:12: /Canvas/Opaque: the picture art/opaque.png has no alpha channel",
        "scenes/clips.yaml:6: /Overlay: UIGlobal.loading: no clip \"UI_Loading_Fade_Out\" on the animation "
        "of "
        "/Overlay/Loading",
        "scenes/clips.yaml:13: /Puppy: no clip \"TestCharacter\" on its animation",
        "scenes/clips.yaml:16: /Rider: RunGameUnicorn.unicorn: no clip \"GameStable_Unicorn_Run_Idle_01\" on "
        "the "
        "animation of /Rider/Unicorn",
        "scenes/clips.yaml:24: /Bell: TapReaction.clipName: no clip \"Ring\" on the animation of /Bell",
        "scenes/drag.yaml:12: /Canvas/Lost Seed: TouchToPoint.target: has no target to drag to",
        "scenes/drag.yaml:16: /Canvas/Seed: TouchToPoint.target: the target /Canvas/Far Hole lies outside "
        "the "
        "play area",
        "scenes/drag.yaml:22: /Canvas/Far Seed: lies outside the play area",
        "scenes/select.yaml:11: /Canvas/Entry: GameSelect.gameScene: no scene \"nowhere\" "
        "(scenes/nowhere.yaml)",
        "scenes/step.yaml:11: /Canvas/Stuck: the step cannot finish: no event, no skip time and no next "
        "button",
        "scenes/touch.yaml:13: /Canvas/Thin Button: a touch target 120 across, under 140",
        // A prefab's parts have no line of their own: their instance's.
        "scenes/touch.yaml:30: /Canvas/Small Button/Press: a touch target 100 across, under 140",
        "scenes/touch.yaml:19: /Canvas/Wand: a touch target 100 across, under 140",
    };
    EXPECT_EQ(ContentCheck::Run({}, {game::ContentRules::CheckScene}), expected);
}

}  // namespace
