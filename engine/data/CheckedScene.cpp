/*
 * Turns a problem found in a built scene into one line of error text, taking the source line from
 * the recorded positions and the path from the parent chain.
 */
#include "engine/data/CheckedScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

std::string CheckedScene::PathOf(const GameObject* go) {
    std::string path;
    for (; go; go = go->parent()) path.insert(0, "/" + go->name);
    return path;
}

std::string CheckedScene::Finding(const Object* at, const std::string& what, std::string_view field) const {
    const auto* component = dynamic_cast<const Component*>(at);
    const GameObject* go = component ? component->gameObject() : dynamic_cast<const GameObject*>(at);
    int line = m_lines.Of(at, field);
    // A line of 0 means none was recorded, so the nearest ancestor with one stands in.
    for (const GameObject* up = go; line == 0 && up; up = up->parent()) line = m_lines.Of(up);
    std::string fieldName =
        component && !field.empty() ? component->typeName() + "." + std::string(field) : "";
    LoadError where{file, line, PathOf(go), fieldName, what};
    return where.ToString();
}

}  // namespace engine
