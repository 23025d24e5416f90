/*
 * Checks how material files become shared Material objects. The fixture points the content root at
 * a temporary folder, tests write small YAML files there, and Material::Load reads them back by
 * relative path. Loaded materials sit in a cache that outlives a test, so teardown has to empty it
 * as well as remove the folder.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/system/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class MaterialTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at once from writing into, or
        // deleting, one another's folder.
        m_dir = fs::temp_directory_path() / ("meadow-material-" + std::to_string(getpid()));
        fs::create_directories(m_dir / "materials");
        Paths::SetContent(m_dir);
    }
    void TearDown() override {
        Material::ClearCache();
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test calls Load.
        std::ofstream(m_dir / relative) << text;
    }
    fs::path m_dir;
};

TEST_F(MaterialTest, LoadsItsProperties) {
    Write("materials/Mask.mat.yaml", R"(shader: UI/Mask
color: [1, 0.5, 0.25, 0.8]
textureOffset: [0.25, 0]
floats: {_Stencil: 1, _Cutoff: 0.5}
stencil: {ref: 2, mode: Write}
)");
    std::string error;
    auto m = Material::Load("materials/Mask.mat.yaml", &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name, "Mask");
    EXPECT_EQ(m->shader, "UI/Mask");
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0.25f, 0.8f}));
    EXPECT_EQ(m->mainTextureOffset, (Vector2{0.25f, 0}));
    EXPECT_EQ(m->stencil, (StencilState{2, StencilMode::Write}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0);
    EXPECT_TRUE(m->HasProperty("_Stencil"));
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_FALSE(m->HasProperty("_Missing"));
    // A second load of the same path hands back the same object, not an equal one; a null error
    // pointer is accepted.
    EXPECT_EQ(Material::Load("materials/Mask.mat.yaml", nullptr), m);
}

TEST_F(MaterialTest, InstanceCopyIsIndependent) {
    Write("materials/Plain.yaml", "floats: {_Stencil: 1}\n");
    auto shared = Material::Load("materials/Plain.yaml", nullptr);
    ASSERT_TRUE(shared);
    // The copy has its own floats and colour, so edits to it don't reach the material that other
    // users of the path share.
    auto instance = std::make_shared<Material>(*shared);
    instance->SetFloat("_Stencil", 3);
    instance->color = Color::black();
    EXPECT_FLOAT_EQ(shared->GetFloat("_Stencil"), 1);
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_FLOAT_EQ(instance->GetFloat("_Stencil"), 3);
}

// A texture sliding over the picture: the draw adds the named texture's offset to the main one.
TEST_F(MaterialTest, TheDrawAddsTheOffsetOfItsOffsetTexture) {
    Write("materials/slide.mat", "offsetTexture: _BumpTex\ntextureOffset: [0.5, 0]\n");
    auto m = Material::Load("materials/slide.mat", nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->offsetTexture, "_BumpTex");
    m->SetTextureOffset("_BumpTex", {0.25f, 0.125f});
    EXPECT_EQ(m->GetTextureOffset("_BumpTex"), (Vector2{0.25f, 0.125f}));
    // Main offset plus _BumpTex offset: 0.5 + 0.25 = 0.75 across, 0 + 0.125 up.
    EXPECT_EQ(m->DrawOffset(), (Vector2{0.75f, 0.125f}));
    m->SetTextureOffset("_MainTex", {});
    EXPECT_EQ(m->mainTextureOffset, Vector2{});
    EXPECT_EQ(m->GetTextureOffset("_Other"), Vector2{});
    m->offsetTexture.clear();
    // The _BumpTex offset was never reset, but with no offsetTexture named only the main offset
    // counts, and that is now zero.
    EXPECT_EQ(m->DrawOffset(), Vector2{});
}

// Four ways to fail: an unknown key, an unknown stencil mode, YAML with an unclosed list, and a
// file that was never written. Each must give null and an error naming the path.
TEST_F(MaterialTest, BadFilesSayWhere) {
    Write("materials/Typo.yaml", "colour: [1, 1, 1]\n");
    Write("materials/Mode.yaml", "stencil: {ref: 1, mode: Sometimes}\n");
    Write("materials/Broken.yaml", "floats: [1, 2\n");
    for (const char* path :
         {"materials/Typo.yaml", "materials/Mode.yaml", "materials/Broken.yaml", "materials/None.yaml"}) {
        std::string error;
        EXPECT_EQ(Material::Load(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
