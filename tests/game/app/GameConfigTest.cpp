// The configuration path: the scene data's, else the settings' decoration icon folder.
#include "game/app/GameConfig.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/system/Settings.h"

namespace game {
namespace {

TEST(GameConfig, TheIconPathIsTheScenesElseTheSettings) {
    engine::Settings::Reset();
    engine::Player player;
    struct Case {
        const char* scene;
        std::string expected;
    };
    for (const Case& c : {Case{"", engine::Settings::DecoIconPath()}, Case{"Deco/Mine/", "Deco/Mine/"}}) {
        auto* go = engine::GameObject::Create("GameConfig");
        // Inactive while the field is filled in, so that the component first wakes with the
        // scene's value in place; a fallback applied any earlier would be overwritten by the empty
        // string of the first case.
        go->SetActive(false);
        auto* config = go->AddComponent<GameConfig>();
        config->DecoIconPath = c.scene;
        go->SetActive(true);
        EXPECT_EQ(GameConfig::instance(), config);
        EXPECT_EQ(config->DecoIconPath, c.expected);
        // Gone at once, because the next case expects instance() to be its own new component.
        engine::Object::DestroyImmediate(go);
    }
    // The first case compares with the settings' own value and would pass even if that were empty,
    // so the folder is pinned here.
    EXPECT_EQ(engine::Settings::DecoIconPath(), "Deco/Icon/") << "the shipped settings name a folder";
}

}  // namespace
}  // namespace game
