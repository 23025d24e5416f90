/*
 * Turns local placement into world placement and back by walking the parent chain on each call; no
 * world value is cached, so a change to an ancestor shows at once. Reads recurse upwards, while
 * world setters convert the value into the parent's space and store only local fields. The
 * hierarchy itself lives in the game objects: parent, child and sibling calls go through them, and
 * moves end in their Reparent.
 */
#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
// A zero scale flattens an axis and cannot be undone, so that axis becomes 0 instead of infinity
// or NaN.
float SafeDiv(float a, float b) { return b != 0 ? a / b : 0.f; }
}  // namespace

// Scale, then rotate, then move, then the same in the parent. Unrotated with scale 2 and position
// (3, 0, 0), local (1, 0, 0) gives (5, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = m_localRotation * Vector3::Scale(m_localScale, local) + localPosition();
    Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first: in that example (5 - 3) / 2 gives back
// 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    Vector3 p = (par ? par->InverseTransformPoint(world) : world) - localPosition();
    p = m_localRotation.Inverse() * p;
    return {SafeDiv(p.x, m_localScale.x), SafeDiv(p.y, m_localScale.y), SafeDiv(p.z, m_localScale.z)};
}

Vector3 Transform::position() const {
    Transform* par = parent();
    return par ? par->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* par = parent();
    return par ? par->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left;
    // quaternion products do not commute.
    m_localRotation = par ? par->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    Transform* par = parent();
    return par ? Vector3::Scale(par->lossyScale(), m_localScale) : m_localScale;
}

void Transform::CopyLocalFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (go->parent() == target) return;
    // IsChildOf also counts the transform itself, so this refuses self-parenting as well as
    // cycles, which would make the parent walks endless.
    if (target && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: " + target->path() + " is below " + go->path());
        return;
    }
    if (!go->parent() && !go->scene()) {
        Debug::LogError("SetParent: " + go->path() + " is a detached root");
        return;
    }
    // Read before Reparent, because these values depend on the old parent chain.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    Scene* scene = target ? target->scene() : (go->scene() ? go->scene() : SceneManager::GetActiveScene());
    go->Reparent(target, scene);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 becomes local 3.
        m_localScale = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
    }
    // Runs last, so hooks see the final parent and placement.
    Lifecycle::Refresh(go);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const { return gameObject()->GetChild(index)->transform(); }

// Matches one name per level, the first child in order winning. For "Stage 1/Step 2" the first
// part ends at 7 and the next starts at 8; a missing part ends the search with nullptr.
Transform* Transform::Find(const std::string& path) const {
    const GameObject* go = gameObject();
    size_t start = 0;
    while (go && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const GameObject* next = nullptr;
        for (int i = 0; i < go->childCount() && !next; ++i)
            if (go->GetChild(i)->name == part) next = go->GetChild(i);
        go = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return go ? go->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const GameObject* go = gameObject();
    if (GameObject* p = go->parent()) {
        for (int i = 0; i < p->childCount(); ++i)
            if (p->GetChild(i) == go) return i;
    } else if (Scene* s = go->scene()) {
        for (int i = 0; i < s->rootCount(); ++i)
            if (s->GetRoot(i) == go) return i;
    }
    // A detached root also reports 0, the same as a first sibling.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go->parent() && !go->scene()) return;
    go->Reparent(go->parent(), go->scene(), index < 0 ? 0 : index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
