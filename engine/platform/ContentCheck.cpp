/*
 * Loads the settings, scenes, prefabs, clips and materials in turn and gathers what goes wrong
 * into one list of lines. The settings come first because scenes and prefabs name layers that the
 * settings define; when none are known, those layer errors are counted and told as one line
 * instead. Scenes and prefabs report structured LoadErrors, while clips and materials give text
 * that is split into lines. Checks passed in by the caller add to the same list.
 */
#include "engine/platform/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Material.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Content-relative paths of the YAML files in one folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    fs::path root = Paths::Content();
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(root / folder, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(root / folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml")
            out.push_back(fs::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::ranges::sort(out);
    return out;
}

// Appends each line of `joined`. A newline at the very end adds no empty line after it, and an
// empty text adds nothing.
void Add(std::vector<std::string>& out, const std::string& joined) {
    size_t start = 0;
    while (start < joined.size()) {
        size_t end = joined.find('\n', start);
        if (end == std::string::npos) end = joined.size();
        out.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
}
}  // namespace

std::vector<std::string> ContentCheck::Run(const std::vector<Check>& more,
                                           const std::vector<SceneCheck>& scenes) {
    std::vector<std::string> errors;
    // Only this folder's settings count, not what an earlier load left in force.
    Settings::Reset();
    bool settingsRead = false;
    {
        LogCapture log;  // Settings logs its own errors
        settingsRead = Settings::Load((Paths::Content() / "settings.yaml").string());
        if (!settingsRead)
            for (auto& line : log.lines)
                if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    // Without the file's layers every object that names one fails on its own: that is one fault of the
    // settings, said once.
    const bool layersKnown = settingsRead && Settings::NamesLayers();
    int unknownLayers = 0;
    std::set<std::string> filesNamingLayers;
    // Shared by the scene and prefab passes, so both feed one tally of unknown layers.
    auto add = [&](const std::vector<LoadError>& list) {
        for (auto& e : list) {
            if (!layersKnown && e.field == "layer") {
                ++unknownLayers;
                filesNamingLayers.insert(e.file);
            } else {
                errors.push_back(e.ToString());
            }
        }
    };
    for (auto& path : FilesIn("scenes")) {
        std::vector<LoadError> list;
        SourceLines lines;
        // Source lines are collected just when there are scene checks to receive them.
        auto scene = SceneFile::LoadFile(path, list, scenes.empty() ? nullptr : &lines);
        add(list);
        if (!scene) continue;
        CheckedScene checked(path, *scene, lines);
        for (auto& check : scenes) check(checked, errors);
    }
    Prefab::ClearCache();
    for (auto& path : FilesIn("prefabs")) {
        std::vector<LoadError> list;
        Prefab::Load(path, list);
        add(list);
    }
    // Three layer errors spread over two files become one line ending "named by 3 objects in 2
    // files are unknown". It waits until here because prefabs add to the count too.
    if (unknownLayers > 0)
        errors.push_back(std::string("settings.yaml: layers: ") + (settingsRead ? "not given" : "not read") +
                         ", so the layers named by " + std::to_string(unknownLayers) + " objects in " +
                         std::to_string(filesNamingLayers.size()) + " files are unknown");
    // Clips and materials report their errors as one text each.
    auto loadEach = [&](const char* folder, auto load) {
        for (auto& path : FilesIn(folder)) {
            std::string error;
            // A load that fails without a reason still gets a line, made from its path.
            if (!load(path, &error)) Add(errors, error.empty() ? path + ": cannot load" : error);
        }
    };
    loadEach("clips",
             [](const std::string& p, std::string* e) { return AnimationClip::Load(p, e) != nullptr; });
    loadEach("materials",
             [](const std::string& p, std::string* e) { return Material::Load(p, e) != nullptr; });
    for (auto& check : more)
        for (auto& line : check()) errors.push_back(line);
    return errors;
}

}  // namespace engine
