/*
 * Checks how scene and prefab files become live objects, and what is reported when they cannot.
 * Good files are loaded through SceneManager and finish when the player steps. Bad ones go
 * straight to SceneFile::Parse, which must return null with one exact message and leave the active
 * scene alone. The fixture points the content path at the test files and clears the prefab cache
 * before and after each test, since both are static state shared by the tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "support/Probe.h"
#include "support/TempDir.h"

using namespace engine;
using test::Holder;
using test::Mode;

namespace {
struct SceneFileTest : testing::Test {
    Player player;
    SceneFileTest() {
        test::RegisterTestTypes();
        Paths::SetContent(MEADOW_FIXTURES_DIR "/content");
        // Prefabs are asked for by a path relative to the content folder, so an entry cached under
        // another folder could answer for the same name.
        Prefab::ClearCache();
    }
    // A destructor's body runs before the members are destroyed, so the cache is cleared while
    // player still exists.
    ~SceneFileTest() override {
        Paths::SetContent("");
        Prefab::ClearCache();
    }
    // Returns whichever scene is active after one step. A failed load is also done by then and
    // leaves the previous scene active, so a caller that needs proof of success must check the
    // name.
    Scene* LoadAndStep(const std::string& name) {
        auto op = SceneManager::LoadSceneAsync(name);
        EXPECT_FALSE(op->isDone) << "a load completes on a later frame";
        player.Step();
        EXPECT_TRUE(op->isDone);
        return SceneManager::GetActiveScene();
    }
};

TEST_F(SceneFileTest, ReadsObjectsFieldsAndReferences) {
    Scene* scene = LoadAndStep("garden");
    ASSERT_EQ(scene->name(), "garden");
    GameObject* canvas = scene->Find("Canvas");
    GameObject* stage = scene->Find("Canvas/Stage 1");
    ASSERT_TRUE(canvas && stage);
    // The file gives the layer by name; comparing with LayerIndex keeps the test independent of
    // the number behind it.
    EXPECT_EQ(canvas->layer, Settings::LayerIndex("UI"));
    auto* h = canvas->GetComponent<Holder>();
    EXPECT_FLOAT_EQ(h->speed, 0.5f);
    EXPECT_EQ(h->count, 3);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "Hello: world");
    EXPECT_EQ(h->mode, Mode::Run);
    EXPECT_EQ(h->pos, (Vector2{1, 2}));
    // The colour channels come from 8-bit steps, so the value is 128 / 255, about 0.502, and not
    // exactly one half.
    EXPECT_NEAR(h->tint.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(h->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(h->target.get(), stage);
    EXPECT_EQ(h->other.get(), stage->GetComponent<Holder>());
    ASSERT_EQ(h->list.size(), 2u);
    // An entry may point back to the component that holds the list.
    EXPECT_EQ(h->list[1].get(), h);
    EXPECT_EQ(h->item.id, "coin");
    EXPECT_EQ(h->item.count, 1) << "members not given keep their defaults";
    ASSERT_EQ(h->items.size(), 2u);
    EXPECT_EQ(h->items[0].count, 2);
    auto* stageHolder = stage->GetComponent<Holder>();
    EXPECT_EQ(stageHolder->mode, Mode::Jump) << "enums by number";
    EXPECT_FALSE(stageHolder->enabled());
    EXPECT_FALSE(stage->activeSelf());
    // One Invoke reaches both holders. The stage's holder is hit although it is disabled and its
    // object is inactive, so persistent calls do not depend on either state.
    h->onDone.Invoke();
    EXPECT_EQ(stageHolder->hits, 1);
    EXPECT_EQ(h->hits, 5);

    // The stage must have been built with a RectTransform; with a plain Transform the cast gives
    // null and the test stops here.
    auto* rect = dynamic_cast<RectTransform*>(stage->transform());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{600, -200}));
    EXPECT_EQ(rect->anchorMin, (Vector2{0, 1}));
    GameObject* camera = scene->Find("Main Camera");
    EXPECT_EQ(camera->transform()->localPosition(), (Vector3{0, 0, -10}));
    // The angle is compared with a tolerance, while position and scale must match exactly.
    EXPECT_NEAR(camera->transform()->localEulerAngles().z, 30, 1e-3);
    EXPECT_EQ(camera->transform()->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(SceneFileTest, PrefabInstanceTakesOverridesAndKeepsItsInnerReferences) {
    Scene* scene = LoadAndStep("garden");
    GameObject* sparkles = scene->Find("Canvas/Sparkles A");
    ASSERT_TRUE(sparkles);
    auto* h = sparkles->GetComponent<Holder>();
    EXPECT_FLOAT_EQ(h->speed, 7) << "override";
    EXPECT_EQ(h->label, "spark") << "from the prefab";
    GameObject* core = sparkles->transform()->Find("Core")->gameObject();
    EXPECT_EQ(h->other.get(), core->GetComponent<Holder>()) << "points into the instance, not the template";
    // The inner reference back to the root must lead to the instance as well, so links are checked
    // in both directions.
    EXPECT_EQ(core->GetComponent<Holder>()->target.get(), sparkles);
}

TEST_F(SceneFileTest, LoadingKeepsSurvivorsAndReplacesTheRest) {
    auto* keep = GameObject::Create("keep");
    Object::DontDestroyOnLoad(keep);
    // Held through a Ref because the load destroys this object, and a plain pointer could not be
    // tested afterwards.
    Ref<GameObject> temp(GameObject::Create("temp"));
    Ref<GameObject> kept(keep);
    LoadAndStep("garden");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(temp);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;  // the whole message after "file:"
};

// GoogleTest finds this overload through the argument's namespace and shows the case name for a
// failing parameter instead of the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added to make
// TEST_P usable.
class BadSceneFile : public SceneFileTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFile, GetsOneClearErrorAndChangesNothing) {
    // A good scene is loaded first so that there is something the failed parse could have
    // disturbed.
    LoadAndStep("garden");
    Scene* before = SceneManager::GetActiveScene();
    std::vector<LoadError> errors;
    auto scene = SceneFile::Parse(GetParam().text, "scenes/bad.yaml", errors);
    EXPECT_EQ(scene, nullptr);
    // Exactly one error is wanted: a single mistake must not set off follow-up messages.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), std::string("scenes/bad.yaml:") + GetParam().error);
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_TRUE(before->Find("Canvas/Stage 1"));
}

const BadFile kBadFiles[] = {
    {"NotYaml", "objects:\n  - name: A\n    components: [\n  - name: B\n",
     "4: did not find expected node content while parsing a flow node"},
    {"UnknownTopKey", "scene: x\nobjekts: []\n",
     "2: unknown key \"objekts\" (a scene file has scene and objects)"},
    {"UnknownComponent", "objects:\n  - name: A\n    components:\n      - Hodler: {}\n",
     "4: /A: Hodler: unknown component Hodler"},
    {"UnknownField", "objects:\n  - name: A\n    components:\n      - Holder: {sped: 1}\n",
     "4: /A: Holder.sped: unknown field"},
    {"WrongValueType", "objects:\n  - name: A\n    components:\n      - Holder: {speed: fast}\n",
     "4: /A: Holder.speed: expected a number, got \"fast\""},
    {"QuotedNumber", "objects:\n  - name: A\n    components:\n      - Holder: {count: \"3\"}\n",
     "4: /A: Holder.count: expected a whole number, got \"3\""},
    {"UnknownEnumName", "objects:\n  - name: A\n    components:\n      - Holder: {mode: Fly}\n",
     "4: /A: Holder.mode: unknown value \"Fly\" (one of: Idle, Run, Jump)"},
    {"UnresolvedPath",
     "objects:\n  - name: A\n    children:\n      - name: B\n        components:\n          - Holder: "
     "{target: ../C}\n",
     "6: /A/B: Holder.target: no object at the path \"../C\""},
    {"PathToObjectWithoutTheComponent",
     "objects:\n  - name: A\n    components:\n      - Holder: {other: /B}\n  - name: B\n",
     "4: /A: Holder.other: no Holder on /B"},
    {"MissingPrefab", "objects:\n  - prefab: prefabs/none.yaml\n",
     "2: /GameObject: cannot load the prefab \"prefabs/none.yaml\": no such file"},
    {"UnknownMethod",
     "objects:\n  - name: A\n    components:\n      - Holder: {onDone: [{method: Holder.Jump}]}\n",
     "4: /A: Holder.onDone: unknown method \"Holder.Jump\" (write Type.Method of a registered component)"},
    {"UnknownLayer", "objects:\n  - name: A\n    layer: Lava\n", "3: /A: layer: unknown layer \"Lava\""},
    {"RectKeyTypo", "objects:\n  - name: A\n    rect: {sise: [1, 2]}\n",
     "3: /A: rect.sise: unknown key (a rect has pos, z, size, anchor, anchorMin, anchorMax, pivot, rot, "
     "scale)"},
    {"ShortVector", "objects:\n  - name: A\n    components:\n      - Holder: {pos: [1]}\n",
     "4: /A: Holder.pos: expected [x, y], got a list"},
    {"DuplicateKey", "objects:\n  - name: A\n    name: B\n", "3: the key \"name\" is written twice"},
    {"ParticlesPastTheMost",
     "objects:\n  - name: A\n    components:\n      - ParticleSystem: {maxParticles: 100000000}\n",
     "4: /A: ParticleSystem.maxParticles: must be from 0 to 10000, got 100000000"},
    {"NegativeParticles",
     "objects:\n  - name: A\n    components:\n      - ParticleSystem: {maxParticles: -1}\n",
     "4: /A: ParticleSystem.maxParticles: must be from 0 to 10000, got -1"},
    {"BurstPastTheMost",
     "objects:\n  - name: A\n    components:\n      - ParticleSystem:\n"
     "          bursts: [{time: 0, count: 20000}]\n",
     "5: /A: ParticleSystem.bursts.count: must be from 0 to 10000, got 20000"},
    {"LineSpacingPastTheMost",
     "objects:\n  - name: A\n    rect: {}\n    components:\n      - Text: {text: hi, lineSpacing: 1e30}\n",
     "5: /A: Text.lineSpacing: must be from -10 to 10, got 1e30"},
    {"NotANumber", "objects:\n  - name: A\n    components:\n      - Holder: {speed: nan}\n",
     "4: /A: Holder.speed: expected a finite number, got \"nan\""},
    {"Infinite", "objects:\n  - name: A\n    components:\n      - Holder: {speed: -inf}\n",
     "4: /A: Holder.speed: expected a finite number, got \"-inf\""},
    {"PastEveryNumber", "objects:\n  - name: A\n    components:\n      - Holder: {speed: 1e309}\n",
     "4: /A: Holder.speed: number out of range: 1e309"},
    {"PastAFloat", "objects:\n  - name: A\n    components:\n      - Holder: {speed: 1e39}\n",
     "4: /A: Holder.speed: number out of range: 1e39"},
    {"VectorPastAFloat", "objects:\n  - name: A\n    transform: {pos: [0, -4e38]}\n",
     "3: /A: transform.pos: number out of range: -4e38"},
    {"ScalePastAFloat", "objects:\n  - name: A\n    transform: {scale: 1e39}\n",
     "3: /A: transform.scale: number out of range: 1e39"},
    {"UnknownKeyWithABlockValue", "objects:\n  - name: A\n    childs:\n      - name: B\n",
     "3: /A: unknown key \"childs\" (an object has name, prefab, active, layer, rect, transform, components, "
     "children)"},
};

// The name becomes the last part of the test's name, so each one must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, FailedLoadLogsAndKeepsTheLoadedScene) {
    LoadAndStep("garden");
    // Starts after the good load, so it captures only what the failing one logs.
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("nowhere");
    player.Step();
    // A failed load still completes; only the failed flag tells it from a good one.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains("scenes/nowhere.yaml: no scene file"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "garden");
}

// Prefab i holds an instance of prefab i + 1; the last is a plain object.
void WritePrefabChain(const std::filesystem::path& content, int length) {
    std::filesystem::create_directories(content / "prefabs");
    for (int i = 0; i < length; ++i) {
        std::ofstream out(content / "prefabs" / ("p" + std::to_string(i) + ".yaml"));
        out << "name: P" << i << "\n";
        if (i + 1 < length) out << "children:\n  - prefab: prefabs/p" << i + 1 << ".yaml\n";
    }
}

TEST_F(SceneFileTest, PrefabsNestToAFixedDepthNamingTheChain) {
    auto dir = test::FreshTempDir("meadow-prefabs");
    Paths::SetContent(dir);
    WritePrefabChain(dir, 3000);
    std::vector<LoadError> errors;
    EXPECT_EQ(Prefab::Load("prefabs/p0.yaml", errors), nullptr);
    // Loading p0 to p31 makes 32 levels, and p32 would be the 33rd. Each of the 32 open prefabs
    // then reports its own child, from the inside out, so p31 comes first and p0 last.
    ASSERT_EQ(errors.size(), 32u) << "each prefab of the chain says which instance it could not make";
    // The innermost error names the chain from the prefab loaded first.
    EXPECT_EQ(errors.front().file, "prefabs/p31.yaml");
    EXPECT_THAT(
        errors.front().message,
        testing::StartsWith("cannot load the prefab \"prefabs/p32.yaml\": prefabs nest deeper than 32: "
                            "prefabs/p0.yaml > prefabs/p1.yaml > "));
    EXPECT_THAT(errors.front().message, testing::EndsWith(" > prefabs/p31.yaml > prefabs/p32.yaml"));
    EXPECT_EQ(errors.back().ToString(),
              "prefabs/p0.yaml:3: /P0/GameObject: cannot load the prefab \"prefabs/p1.yaml\"");

    // The files are about to change, so nothing cached from the long chain may be used for the
    // second load.
    Prefab::ClearCache();
    // Only p0 to p31 are rewritten. The later files stay on disk, but p31 no longer has a child,
    // so nothing leads to them.
    WritePrefabChain(dir, 32);
    errors.clear();
    auto prefab = Prefab::Load("prefabs/p0.yaml", errors);
    ASSERT_TRUE(prefab) << testing::PrintToString(errors.size());
    const GameObject* go = prefab->root.get();
    // Counts the root as 1 and adds one for each first child, so 32 nested prefabs need 31 steps
    // down.
    int depth = 1;
    for (; go->childCount() > 0; go = go->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 32);
    std::filesystem::remove_all(dir);
}
}  // namespace
