// The foundation's components are known by name to scene files, with their fields and methods.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/foundation/ActivePlayAnim.h"
#include "game/foundation/Effect.h"
#include "game/foundation/FPSPrint.h"
#include "game/foundation/TimeManager.h"

namespace {

TEST(FoundationTypes, SceneFilesMakeTheFoundationComponentsByName) {
    engine::Player player;
    // Must come before the parse, which finds the component types by the names registered here.
    game::RegisterTypes();
    const char* text = R"(objects:
  - name: Stage
    components:
      - TimeManager: {scaledGameTime: 2.5}
      - FPSPrint: {deltaTime: 0.5}
      - Effect: {}
      - ActivePlayAnim: {}
)";
    // Collects what the parser reports, so that a failed parse prints its first error instead of
    // just a null scene.
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "foundation.yaml", errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front().ToString());
    // The scene is moved away here, so the local pointer is empty afterwards and later lines go
    // through the returned one.
    engine::Scene* loaded = engine::SceneManager::AddLoadedScene(std::move(scene));
    engine::GameObject* stage = loaded->Find("Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->GetComponent<game::TimeManager>(), nullptr);
    EXPECT_EQ(stage->GetComponent<game::TimeManager>()->scaledGameTime, 2.5f);
    ASSERT_NE(stage->GetComponent<game::FPSPrint>(), nullptr);
    // The exact value holds because no frame is stepped; a frame would smooth deltaTime towards
    // the frame time.
    EXPECT_EQ(stage->GetComponent<game::FPSPrint>()->deltaTime, 0.5f);
    EXPECT_NE(stage->GetComponent<game::Effect>(), nullptr);
    EXPECT_NE(stage->GetComponent<game::ActivePlayAnim>(), nullptr);
    // Being made from a scene file is enough to register the TimeManager as the single instance.
    EXPECT_EQ(game::TimeManager::instance(), stage->GetComponent<game::TimeManager>());
    for (const char* name : {"Effect", "ActivePlayAnim", "FPSPrint", "TimeManager"}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->base, engine::TypeRegistry::Find("Behaviour")) << name;
    }
    // Methods are looked up by their text names, so renaming one without its registration fails
    // here and not at compile time.
    EXPECT_NE(engine::TypeRegistry::Find("Effect")->FindMethod("StartPlay"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("ActivePlayAnim")->FindMethod("StartActive"), nullptr);
}

}  // namespace
