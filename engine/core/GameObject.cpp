/*
 * Builds, finds, moves and tears down the nodes of a scene tree. A parent's child list or a
 * scene's root list holds the owning pointer, while m_parent and m_scene are plain back pointers
 * that must be kept in step with it. Create, AttachChild, AddComponent and SetActive call
 * Lifecycle::Refresh once the links or flags are in place; CreateDetached and Reparent do not.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

const std::string& TypeNameOf(const std::type_info& type) {
    // A map keeps its nodes in place, so the returned reference stays good while more names are
    // added.
    static std::map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, hence free; a null pointer is fine here.
    std::free(demangled);
    // Keep the last name of a qualified one, ignoring template arguments.
    size_t end = full.find('<');
    // The search stops at the first '<', so engine::Box<engine::Item> becomes Box<engine::Item>
    // and not Item>.
    size_t cut = full.rfind("::", end == std::string::npos ? full.size() : end);
    std::string shortName = cut == std::string::npos ? full : full.substr(cut + 2);
    return names.emplace(type, std::move(shortName)).first->second;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// Popping from the back means the Transform, which was added first, is destroyed last.
GameObject::~GameObject() {
    // Children first, then components in reverse order of adding; hooks have already run.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(const std::string& name, bool rectTransform) {
    std::unique_ptr<GameObject> go(new GameObject(name));
    std::unique_ptr<Component> t;
    if (rectTransform)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The transform is linked by hand rather than through AddComponent, so no refresh happens
    // here.
    go->m_transform = static_cast<Transform*>(t.get());
    t->m_gameObject = go.get();
    t->m_typeName = rectTransform ? &TypeName<RectTransform>() : &TypeName<Transform>();
    go->m_components.push_back(std::move(t));
    return go;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, bool rectTransform) {
    auto owned = CreateDetached(name, rectTransform);
    GameObject* go = owned.get();
    if (parent) {
        go->m_parent = parent;
        parent->m_children.push_back(std::move(owned));
        go->SetSceneRecursive(parent->m_scene);
    } else if (Scene* scene = SceneManager::GetActiveScene()) {
        scene->AddRoot(std::move(owned));
    } else {
        return nullptr;  // no scene to hold it: the player is not running
    }
    Lifecycle::Refresh(go);
    return Ref<GameObject>(go).get();
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (auto& scene : SceneManager::loadedScenes()) {
        if (isPath) {
            // The scene is asked without the leading slash: /Canvas/Stage 1 is looked up as
            // Canvas/Stage 1.
            GameObject* go = scene->Find(nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath);
            if (go && go->activeInHierarchy()) return go;
            continue;
        }
        for (auto& root : scene->m_roots) {
            GameObject* found = nullptr;
            // False skips inactive branches, and the walk starts at a root, so a match has only
            // active ancestors.
            root->VisitSubtree(false, [&](const GameObject* g) {
                if (g->name == nameOrPath) found = const_cast<GameObject*>(g);
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->m_parent)
        if (!go->m_activeSelf) return false;
    // A detached object has no scene and so counts as inactive, whatever its flags say.
    return m_scene && m_scene->isLoaded() && !m_destroying;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    Lifecycle::Refresh(this);
}

namespace {
// Type names live for the run, so a component keeps a pointer; the caller's string may be a temporary.
const std::string& InternedName(const std::string& name) {
    static std::set<std::string, std::less<>> names;
    return *names.insert(name).first;
}
}  // namespace

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const std::string& typeName) {
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_typeName = &InternedName(typeName);
    m_components.push_back(std::move(component));
    // Taken before the refresh, as a hook may destroy the component; the caller then gets null.
    Ref<Component> ref(c);
    Lifecycle::Refresh(c);
    return ref.get();
}

GameObject* GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    GameObject* go = child.get();
    go->m_parent = this;
    m_children.push_back(std::move(child));
    // The scene must be set before the refresh, because activeInHierarchy reads it.
    go->SetSceneRecursive(m_scene);
    Ref<GameObject> ref(go);
    Lifecycle::Refresh(go);
    return ref.get();
}

std::string GameObject::path() const {
    std::string p;
    // Each name goes in front: /Stage 1, then /Canvas/Stage 1.
    for (const GameObject* go = this; go; go = go->m_parent) p.insert(0, "/" + go->name);
    return p;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children) child->SetSceneRecursive(scene);
}

// Needs a parent or a scene, and leaves m_scene unchanged for the caller to set.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto it = std::ranges::find_if(siblings, [this](auto& p) { return p.get() == this; });
    // Moved out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void GameObject::Reparent(GameObject* parent, Scene* scene, int siblingIndex) {
    // A detached root is owned by its creator and cannot move; everything else is owned by a parent or scene.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    auto& siblings = parent ? parent->m_children : scene->m_roots;
    // The index counts the list without this object: moving A to 1 in A, B, C gives B, A, C. A
    // negative or too large index appends.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size()))
        siblingIndex = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + siblingIndex, std::move(self));
    m_parent = parent;
    SetSceneRecursive(parent ? parent->m_scene : scene);
}

}  // namespace engine
