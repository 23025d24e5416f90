// The YAML reader on any text: a tree with a line on every value and no key twice in a map, or an error
// with its line; and the same text as settings.yaml.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Yaml.h"
#include "engine/system/Settings.h"

namespace {
std::filesystem::path settingsFile;

// Walks the tree without recursion: the depth of the input is the fuzzer's to choose.
void CheckTree(const engine::Node& root) {
    std::vector<const engine::Node*> todo{&root};
    while (!todo.empty()) {
        const engine::Node* n = todo.back();
        todo.pop_back();
        FUZZ_CHECK(n->line >= 1 || (n == &root && n->IsNull()));  // an empty file has no line
        n->Describe();
        for (const auto& member : n->members) {
            FUZZ_CHECK(n->IsMap());
            FUZZ_CHECK(member.line >= 1);
            FUZZ_CHECK(n->Get(member.first) == &member.second);
            todo.push_back(&member.second);
        }
        for (const auto& item : n->items) {
            FUZZ_CHECK(n->IsSequence());
            todo.push_back(&item);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    settingsFile = fuzz::ScratchDir("meadow-fuzz-yaml") / "settings.yaml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Node root;
    std::string error;
    int line = 0;
    if (engine::ParseYamlText(text, root, error, &line))
        CheckTree(root);
    else
        FUZZ_CHECK(!error.empty() && line >= 1);

    fuzz::WriteFile(settingsFile, text);
    if (engine::Settings::Load(settingsFile)) {
        FUZZ_CHECK(engine::Settings::LayerCount() >= 1);
        FUZZ_CHECK(engine::Settings::LayerIndex("Default") == 0);
        for (int a = 0; a < engine::Settings::kMaxLayers; ++a)
            for (int b = 0; b < engine::Settings::kMaxLayers; ++b)
                FUZZ_CHECK(engine::Settings::LayersCollide(a, b) == engine::Settings::LayersCollide(b, a));
    }
    engine::Settings::Reset();
    return 0;
}
