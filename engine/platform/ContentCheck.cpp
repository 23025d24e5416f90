#include "engine/platform/ContentCheck.h"

#include <algorithm>
#include <filesystem>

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
    if (!fs::is_directory(root / folder, ec)) return out;
    for (auto& e : fs::recursive_directory_iterator(root / folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".yaml")
            out.push_back(fs::relative(e.path(), root).generic_string());
    std::ranges::sort(out);
    return out;
}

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

std::vector<std::string> ContentCheck::Run() {
    std::vector<std::string> errors;
    {
        LogCapture log;  // Settings logs its own errors
        if (!Settings::Load((Paths::Content() / "settings.yaml").string()))
            for (auto& line : log.lines)
                if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    for (auto& path : FilesIn("scenes")) {
        std::vector<LoadError> list;
        SceneFile::LoadFile(path, list);
        for (auto& e : list) errors.push_back(e.ToString());
    }
    Prefab::ClearCache();
    for (auto& path : FilesIn("prefabs")) {
        std::vector<LoadError> list;
        Prefab::Load(path, list);
        for (auto& e : list) errors.push_back(e.ToString());
    }
    // Clips and materials report their errors as one text each.
    auto loadEach = [&](const char* folder, auto load) {
        for (auto& path : FilesIn(folder)) {
            std::string error;
            if (!load(path, &error)) Add(errors, error.empty() ? path + ": cannot load" : error);
        }
    };
    loadEach("clips",
             [](const std::string& p, std::string* e) { return AnimationClip::Load(p, e) != nullptr; });
    loadEach("materials",
             [](const std::string& p, std::string* e) { return Material::Load(p, e) != nullptr; });
    return errors;
}

}  // namespace engine
