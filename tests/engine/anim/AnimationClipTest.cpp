/*
 * Checks that AnimationClip::Load turns a YAML file under the content folder into a clip with its
 * tracks and curves, hands out the same clip for the same path until the cache is cleared, and
 * answers a bad file with null and a message naming the place. The content folder and the clip
 * cache are shared by the whole process, so the fixture sets the folder before each test and
 * undoes both afterwards. The last test does without the fixture and reads the shipped clips, so
 * it relies on that clean-up.
 */
#include "engine/anim/AnimationClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
using testing::HasSubstr;

class AnimationClipTest : public testing::Test {
  protected:
    void SetUp() override { Paths::SetContent(MEADOW_FIXTURES_DIR); }
    void TearDown() override {
        // A clip left in the cache would be handed to a later test, which could then pass without
        // reading its file.
        AnimationClip::ClearCache();
        Paths::SetContent({});
    }
};

TEST_F(AnimationClipTest, ReadsAClipFile) {
    // Starts non-empty to show that a successful load clears the text left by an earlier error.
    std::string error = "stale";
    auto clip = AnimationClip::Load("clips/slide_in.yaml", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(clip->path, "clips/slide_in.yaml");
    EXPECT_EQ(clip->name, "Slide_In");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->frameRate, 30);
    EXPECT_FLOAT_EQ(clip->length, 0.75f);  // the last key over all tracks
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Cover");
    EXPECT_EQ(clip->tracks[0].property, "localPosition.x");
    ASSERT_EQ(clip->tracks[0].curve.length(), 2);
    EXPECT_FLOAT_EQ(clip->tracks[0].curve.keys[0].outTangent, 2);
    EXPECT_FLOAT_EQ(clip->tracks[0].curve.Evaluate(0.5f), 1);
    EXPECT_EQ(clip->tracks[1].path, ".");
    EXPECT_FLOAT_EQ(clip->tracks[1].curve.Evaluate(0.375f), 1.5f);  // [time, value] keys are linear
}

TEST_F(AnimationClipTest, IsCachedByPath) {
    auto a = AnimationClip::Load("clips/slide_in.yaml", nullptr);
    auto b = AnimationClip::Load("clips/slide_in.yaml", nullptr);
    // Without this, two failed loads would both be null and pass as equal.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    AnimationClip::ClearCache();
    EXPECT_NE(AnimationClip::Load("clips/slide_in.yaml", nullptr), a);
}

// One broken file and the message it must give. The text is matched as a part of the error, so an
// entry such as "clips/broken_yaml.yaml:3: " fixes the file and line and leaves the parser's own
// words open.
struct BadClip {
    const char* file;
    const char* error;  // expected within the error text
};

// Takes the content folder and clean-up from AnimationClipTest. WithParamInterface adds only the
// parameter; TestWithParam would bring in a second testing::Test base.
class BadClipTest : public AnimationClipTest, public testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, NamesFileAndLine) {
    std::string error;
    EXPECT_EQ(AnimationClip::Load(GetParam().file, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadClipTest,
    testing::Values(BadClip{"clips/bad_property.yaml",
                            "clips/bad_property.yaml:4: tracks[0].property: unknown property 'colour.a'"},
                    BadClip{"clips/bad_wrap.yaml",
                            "clips/bad_wrap.yaml:2: wrapMode: unknown value \"Bounce\" (one of: Default, "
                            "Once, Clamp, Loop, PingPong, ClampForever)"},
                    BadClip{"clips/no_curve.yaml", "clips/no_curve.yaml:5: tracks[1]: a track needs a curve"},
                    BadClip{"clips/bad_key.yaml", "clips/bad_key.yaml:4: tracks[0].curve: "},
                    BadClip{"clips/unknown_key.yaml", "clips/unknown_key.yaml:2: unknown key 'trakcs'"},
                    BadClip{"clips/negative_length.yaml",
                            "clips/negative_length.yaml:2: length: the length cannot be negative"},
                    BadClip{"clips/broken_yaml.yaml", "clips/broken_yaml.yaml:3: "},
                    BadClip{"clips/missing.yaml", "clips/missing.yaml: no such file"}),
    [](const testing::TestParamInfo<BadClip>& info) {
        // "clips/bad_wrap.yaml" gives the test name bad_wrap, since slashes and dots are not
        // allowed there. Two entries must therefore not share a stem.
        return std::filesystem::path(info.param.file).stem().string();
    });

TEST_F(AnimationClipTest, ASceneFieldLoadsTheClip) {
    Player player;
    auto* anim = GameObject::Create("Hero")->AddComponent<Animation>();
    const FieldBase* field = TypeRegistry::Find("Animation")->FindField("clip");
    ASSERT_NE(field, nullptr);
    ReadContext ctx;
    // The path goes in as a plain scalar and must come out as a loaded clip on the component.
    // Problems are collected in ctx.errors, so that list is checked as well as the pointer.
    field->Read(Node::Scalar("clips/slide_in.yaml"), static_cast<Object*>(anim), ctx);
    EXPECT_TRUE(ctx.errors.empty());
    ASSERT_NE(anim->clip, nullptr);
    EXPECT_EQ(anim->clip->name, "Slide_In");
    EXPECT_NE(TypeRegistry::Find("Animation")->FindField("playAutomatically"), nullptr);
    EXPECT_NE(TypeRegistry::Find("Animation")->FindField("clips"), nullptr);
}

// Every clip shipped in content/ reads, with every layer's properties registered.
TEST(AnimationClipContentTest, TheShippedClipsLoad) {
    // Not used by name below, but it must exist before the first load, because a clip with an
    // unregistered property is refused.
    Player player;
    const auto root = Paths::Content();
    for (auto& entry : std::filesystem::recursive_directory_iterator(root / "clips")) {
        if (entry.path().extension() != ".yaml") continue;
        std::string error;
        // Load takes paths relative to the content folder with forward slashes, such as
        // "clips/slide_in.yaml", and generic_string gives that form on every platform.
        const auto relative = std::filesystem::relative(entry.path(), root).generic_string();
        // EXPECT rather than ASSERT, so one run reports every clip that fails.
        EXPECT_NE(AnimationClip::Load(relative, &error), nullptr) << error;
    }
}

}  // namespace
}  // namespace engine
