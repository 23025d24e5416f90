// The content readers on any text: as a scene file, and as a prefab, an animation clip and a material
// read from the content folder, with the engine's component types and the test types registered. Each
// gives a result or errors with a file and a line; a failed scene lists at least one error.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Material.h"
#include "engine/system/Paths.h"
#include "support/Probe.h"

namespace {
namespace fs = std::filesystem;
fs::path content;

void CheckErrors(const std::vector<engine::LoadError>& errors) {
    for (const auto& e : errors) {
        FUZZ_CHECK(!e.file.empty() && !e.message.empty());
        std::string line = e.ToString();
        if (fuzz::Verbose()) std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void ClearCaches() {
    engine::Prefab::ClearCache();
    engine::AnimationClip::ClearCache();
    engine::Material::ClearCache();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    // The shipped content, the fixture prefabs, and the input's own files beside them.
    content = fuzz::ScratchDir("meadow-fuzz-scene");
    fuzz::MirrorInto(MEADOW_CONTENT_DIR, content);
    // The folders the input is written into are real folders of links, never links to the shipped ones.
    for (const char* folder : {"clips", "materials", "prefabs"}) {
        fs::remove(content / folder);
        fuzz::MirrorInto(fs::path(MEADOW_CONTENT_DIR) / folder, content / folder);
    }
    fuzz::MirrorInto(fs::path(MEADOW_FIXTURES_DIR) / "content" / "prefabs", content / "prefabs");
    engine::Paths::SetContent(content);
    test::RegisterTestTypes();
    // The caches let go of their objects before the engine's own state goes, as when the game quits:
    // the object table and the caches exist before the exit hook, so they are taken down after it.
    engine::GameObject::CreateDetached("Start", false);
    ClearCaches();
    std::atexit(ClearCaches);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* file : {"prefabs/input.yaml", "clips/input.yaml", "materials/input.yaml"})
        fuzz::WriteFile(content / file, text);
    ClearCaches();  // every read starts from the files as they are now

    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "scenes/input.yaml", errors);
    FUZZ_CHECK(scene ? errors.empty() : !errors.empty());
    CheckErrors(errors);

    errors.clear();
    auto prefab = engine::Prefab::Load("prefabs/input.yaml", errors);
    FUZZ_CHECK(prefab ? errors.empty() && prefab->root : !errors.empty());
    CheckErrors(errors);

    std::string error;
    auto clip = engine::AnimationClip::Load("clips/input.yaml", &error);
    FUZZ_CHECK(clip || !error.empty());
    if (fuzz::Verbose() && !error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    if (clip) FUZZ_CHECK(clip->length >= 0);
    error.clear();
    auto material = engine::Material::Load("materials/input.yaml", &error);
    FUZZ_CHECK(material || !error.empty());
    if (fuzz::Verbose() && !error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return 0;
}
