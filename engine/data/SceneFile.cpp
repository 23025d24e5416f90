/*
 * Turns scene YAML into a detached Scene in two stages: the text becomes a Node tree, then each
 * entry under objects becomes a root object. The by-name and by-path entry points both end in the
 * text parser, which collects errors in its own context and hands over a scene only if there were
 * none. The scene source adapter flattens the error list into one string.
 */
#include "engine/data/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Yaml.h"
#include "engine/data/ObjectReader.h"
#include "engine/system/Paths.h"

namespace engine {

std::unique_ptr<Scene> SceneFile::Parse(const std::string& text, const std::string& file,
                                        std::vector<LoadError>& errors, SourceLines* lines) {
    Node root;
    std::string error;
    int line = 0;
    if (!ParseYamlText(text, root, error, &line)) {
        errors.push_back({file, line, "", "", error});
        return nullptr;
    }
    ReadContext ctx;
    ctx.file = file;
    ctx.lines = lines;
    // The file stem is the default name, so scenes/cave.yaml gives "cave" unless the scene key
    // overrides it.
    std::string name = std::filesystem::path(file).stem().string();
    const Node* objects = nullptr;
    // A failure here or below does not stop the reading, so later mistakes are reported in the
    // same pass.
    if (!root.IsMap()) ctx.Fail(root, "a scene file is a map with scene and objects");
    for (auto& member : root.members) {
        const auto& [key, value] = member;
        if (key == "scene" && value.IsScalar())
            name = value.scalar;
        else if (key == "objects")
            objects = &value;
        else
            ctx.Fail(member, "unknown key \"" + key + "\" (a scene file has scene and objects)");
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    // An empty "objects:" is null, not an error: it has no items, so the scene gets no roots.
    if (objects && !objects->IsSequence() && !objects->IsNull())
        ctx.Fail(*objects, "objects is a list, got " + objects->Describe());
    else if (objects) {
        ObjectReader reader(ctx);
        for (const Node& entry : objects->items)
            if (auto go = reader.Read(entry, "")) roots.push_back(std::move(go));
    }
    std::vector<GameObject*> rootPtrs;
    rootPtrs.reserve(roots.size());
    for (auto& r : roots) rootPtrs.push_back(r.get());
    // Runs once every root has been read, and before the failed() check so that an error recorded
    // while resolving also rejects the scene.
    ctx.ResolveRefs(rootPtrs);
    if (ctx.failed()) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        return nullptr;  // the half-built objects go with `roots`; none of their hooks ran
    }
    auto scene = std::make_unique<Scene>(name);
    for (auto& r : roots) scene->AddRoot(std::move(r));
    return scene;
}

std::unique_ptr<Scene> SceneFile::LoadFile(const std::string& contentPath, std::vector<LoadError>& errors,
                                           SourceLines* lines) {
    std::filesystem::path full = Paths::Resolve(contentPath);
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (full.empty() || !std::filesystem::is_regular_file(full, ec)) {
        errors.push_back({contentPath, 0, "", "", "no scene file"});
        return nullptr;
    }
    std::ifstream in(full, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        errors.push_back({contentPath, 0, "", "", "cannot read the file"});
        return nullptr;
    }
    return Parse(text.str(), contentPath, errors, lines);
}

std::unique_ptr<Scene> SceneFile::Load(const std::string& name, std::vector<LoadError>& errors) {
    return LoadFile(ContentPath(name), errors);
}

void SceneFile::InstallAsSceneSource() {
    SceneManager::SetSceneSource([](const std::string& name, std::string& error) {
        std::vector<LoadError> errors;
        auto scene = Load(name, errors);
        // Newlines go only between messages, so a single error is passed on without one.
        for (auto& e : errors) error += (error.empty() ? "" : "\n") + e.ToString();
        return scene;
    });
}

}  // namespace engine
