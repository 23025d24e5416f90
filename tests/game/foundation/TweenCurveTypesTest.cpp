// The tweens as scene data: made by name with their settings, their defaults, the fields they reflect in
// declaration order, and the targets they take from their own object at creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/foundation/TweenCurveMeshColor.h"
#include "game/foundation/TweenCurvePosition.h"
#include "game/foundation/TweenCurveRotation.h"
#include "game/foundation/TweenCurveScale.h"
#include "game/foundation/TweenCurveScreenPositionUI.h"
#include "game/foundation/TweenCurveScreenPositionWorld.h"
#include "game/foundation/TweenCurveSpriteColor.h"
#include "game/foundation/TweenCurveUIColor.h"
#include "game/foundation/TweenCurveUITextAlpha.h"

namespace {
using namespace game;
using engine::Color;
using engine::GameObject;
using Values = std::vector<float>;

// GoogleTest builds a new fixture for each test, so every test starts with its own player before
// any object is made.
class TweenCurveTypesTest : public testing::Test {
  protected:
    engine::Player player;
};

TEST_F(TweenCurveTypesTest, AtCreationAnEmptyTargetIsFilledFromTheOwnObjectWhereTheKindHasOne) {
    // A generic lambda, because the targets differ in type: a GameObject for the transform tweens,
    // a component for the colour and alpha ones. Each result is read straight after AddComponent
    // with no frame in between, so the target has to be filled during the call itself.
    auto own = [](auto* tween) { return tween->target.get(); };
    GameObject* go = GameObject::Create("Own");
    EXPECT_EQ(own(go->AddComponent<TweenCurvePosition>()), go);
    EXPECT_EQ(own(go->AddComponent<TweenCurveScale>()), go);
    EXPECT_EQ(own(go->AddComponent<TweenCurveRotation>()), go);
    // The two screen position tweens do not assume their own object as the target. It stays null
    // until something sets it.
    EXPECT_EQ(own(go->AddComponent<TweenCurveScreenPositionUI>()), nullptr);
    EXPECT_EQ(own(go->AddComponent<TweenCurveScreenPositionWorld>()), nullptr);
    // The renderer goes on before the tween, since the target is looked for while the tween is
    // being added. The image, text and sprite below follow the same order.
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(own(go->AddComponent<TweenCurveMeshColor>()), mesh);
    GameObject* ui = GameObject::Create("Ui", nullptr, true);
    auto* image = ui->AddComponent<engine::Image>();
    EXPECT_EQ(own(ui->AddComponent<TweenCurveUIColor>()), image);
    GameObject* label = GameObject::Create("Label", nullptr, true);
    auto* text = label->AddComponent<engine::Text>();
    EXPECT_EQ(own(label->AddComponent<TweenCurveUITextAlpha>()), text);
    GameObject* picture = GameObject::Create("Picture");
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(own(picture->AddComponent<TweenCurveSpriteColor>()), sprite);
}

TEST_F(TweenCurveTypesTest, SceneFilesMakeTheTweensByNameWithTheirSettings) {
    // The parser resolves component names such as TweenCurvePosition through the registry, so the
    // types must be registered before Parse. Another test here registers them too, so a repeated
    // call in one process has to be harmless.
    game::RegisterTypes();
    // The indentation is part of the YAML. The first tween uses the block form and the second the
    // inline form, so both ways of writing settings are read. Bee has no Text, so only the
    // settings of the fade are checked below, not its target.
    const char* text = R"(objects:
  - name: Bee
    components:
      - TweenCurvePosition:
          autoPlay: true
          curveSpeed: 2
          isLocal: true
          From: [0, 0, 0]
          To: [4, 0, 0]
          animationCurve: {keys: [[0, 0], [1, 1]], postWrap: Loop}
      - TweenCurveUITextAlpha: {rollbackOrigin: true, From: 1, To: 0}
)";
    // Parse reports problems here as well as through its result. If no scene comes back, the
    // assertion prints the first one, and the empty check keeps front() off an empty list.
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "tween.yaml", errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front().ToString());
    // The loaded scene is handed over to the scene manager, so the local `scene` must not be used
    // after this line.
    GameObject* bee = engine::SceneManager::AddLoadedScene(std::move(scene))->Find("Bee");
    ASSERT_NE(bee, nullptr);
    auto* move = bee->GetComponent<TweenCurvePosition>();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->target.get(), bee);
    EXPECT_TRUE(move->isLocal);
    EXPECT_EQ(move->curveSpeed, 2);
    EXPECT_EQ(move->animationCurve.postWrapMode, engine::WrapMode::Loop);
    auto* fade = bee->GetComponent<TweenCurveUITextAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->rollbackOrigin);
    EXPECT_EQ(fade->From, 1);
    EXPECT_EQ(fade->To, 0);

    // The speed of 2 doubles the time: 2.75 s * 2 = 5.5.
    player.RunSeconds(2.75f);  // curve time 5.5: looped to 0.5
    EXPECT_TRUE(move->isPlay());
    // At curve time 0.5 the curve gives 0.5, and From 0 to To 4 makes that x = 2. The tolerance of
    // 0.05 is 0.0125 of the whole way. With Loop the tween never reaches an end, which is why
    // isPlay still holds above.
    EXPECT_NEAR(bee->transform()->localPosition().x, 2.f, 0.05f);

    const engine::TypeInfo* base = engine::TypeRegistry::Find("TweenCurve");
    ASSERT_NE(base, nullptr);
    // Type infos are compared by address, so Find must return the same entry for a name each time.
    EXPECT_EQ(base->base, engine::TypeRegistry::Find("Behaviour"));
    EXPECT_FALSE(base->create) << "abstract";
    for (const char* name :
         {"TweenCurvePosition", "TweenCurveScale", "TweenCurveRotation", "TweenCurveMeshColor",
          "TweenCurveSpriteColor", "TweenCurveUIColor", "TweenCurveUITextAlpha", "TweenCurveScreenPositionUI",
          "TweenCurveScreenPositionWorld"}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        // Each tween has to name TweenCurve as its direct base. A class put in between would fail
        // here.
        EXPECT_EQ(info->base, base) << name;
    }
}

TEST_F(TweenCurveTypesTest, DefaultsAndReflectedFieldsFollowTheDeclarationOrder) {
    game::RegisterTypes();
    // Built on the stack without a GameObject, so the values read below are the plain member
    // defaults, touched by neither a scene file nor AddComponent.
    TweenCurvePosition move;
    EXPECT_FALSE(move.rollbackOrigin);
    EXPECT_FALSE(move.autoPlay);
    EXPECT_EQ(move.curveSpeed, 1);
    ASSERT_EQ(move.animationCurve.length(), 2);
    const engine::Keyframe& first = move.animationCurve.keys[0];
    const engine::Keyframe& last = move.animationCurve.keys[1];
    // Written as time, value, in tangent, out tangent. The curve leaves (0, 0) with slope 1 and
    // reaches (1, 1) with slope 1, a straight line. The two outer tangents are 0.
    EXPECT_EQ(Values({first.time, first.value, first.inTangent, first.outTangent}), Values({0, 0, 0, 1}));
    EXPECT_EQ(Values({last.time, last.value, last.inTangent, last.outTangent}), Values({1, 1, 1, 0}));
    EXPECT_EQ(TweenCurveUIColor().From, Color::white());
    EXPECT_EQ(TweenCurveSpriteColor().To, Color::white());
    EXPECT_EQ(TweenCurveMeshColor().From, Color::white());
    EXPECT_EQ(TweenCurveUITextAlpha().From, 0);
    EXPECT_EQ(TweenCurveUITextAlpha().To, 1);

    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const std::vector<std::string> common{"rollbackOrigin", "autoPlay", "curveSpeed", "animationCurve"};
    // Only the fields each type adds itself, in declaration order. A field added to or moved
    // within one of these tweens must be changed here too.
    const Case cases[] = {
        {"TweenCurvePosition", {"target", "isLocal", "From", "To"}},
        {"TweenCurveRotation", {"target", "From", "To"}},
        {"TweenCurveUITextAlpha", {"target", "From", "To"}},
        {"TweenCurveScreenPositionUI", {"target", "camera", "From", "To"}},
        {"TweenCurveScreenPositionWorld", {"target", "mainCamera", "uiCamera", "From", "To"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // AllFields also lists what the tweens inherit from above TweenCurve. Those names are
        // skipped until rollbackOrigin, the first field of TweenCurve, turns up, and everything
        // after it is kept. For TweenCurveRotation that leaves rollbackOrigin, autoPlay,
        // curveSpeed, animationCurve, target, From, To.
        bool ours = false;
        for (const engine::FieldBase* f : engine::TypeRegistry::Find(c.type)->AllFields()) {
            ours = ours || f->name == "rollbackOrigin";
            if (ours) names.push_back(f->name);
        }
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(names, expected) << c.type;
    }
}

}  // namespace
