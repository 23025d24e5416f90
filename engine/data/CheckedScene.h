#pragma once
// A scene file as a content check sees it: what it built and where each part was written.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/data/Contexts.h"

namespace engine {

/// A scene file as its checks see it: the objects it built (no hook has run) and where each was written.
class CheckedScene {
  public:
    CheckedScene(std::string file, const Scene& scene, const SourceLines& lines)
        : file(std::move(file)), scene(scene), m_lines(lines) {}
    /// Content-relative, "scenes/garden.yaml".
    const std::string file;
    const Scene& scene;
    /// "scenes/garden.yaml:12: /Canvas/Stage 1: what", or with `field` of the component `at`
    /// "...: /Canvas/Stage 1: GameStep.skipTime: what". The line is the nearest one written (a prefab's
    /// parts have none of their own: their instance's).
    std::string Finding(const Object* at, const std::string& what, std::string_view field = {}) const;
    /// "/Canvas/Stage 1".
    static std::string PathOf(const GameObject* go);

  private:
    const SourceLines& m_lines;
};

}  // namespace engine
