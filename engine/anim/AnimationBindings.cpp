/*
 * Maps animatable property names to setters that write one float to a GameObject and return false
 * when the object has nothing to take it. The defaults are added on the first call of Register,
 * Find or Names, so no set-up call is needed. Animation looks a setter up when it resolves a track
 * and keeps the pointer for later samples.
 */
#include "engine/anim/AnimationBindings.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A map keeps its values in place, so the setters Find hands out survive later registrations.
std::map<std::string, AnimationBindings::Setter, std::less<>>& Table() {
    static std::map<std::string, AnimationBindings::Setter, std::less<>> table;
    return table;
}

template <class Get, class Set>
AnimationBindings::Setter Axis(Get get, Set set, int axis) {
    // Reads the whole vector and writes it back with one axis replaced, so separate tracks can
    // drive x and y of the same property.
    return [get, set, axis](GameObject* go, float v) {
        Transform* t = go->transform();
        Vector3 p = (t->*get)();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        (t->*set)(p);
        return true;
    };
}

AnimationBindings::Setter Anchored(int axis) {
    return [axis](GameObject* go, float v) {
        auto* rect = dynamic_cast<RectTransform*>(go->transform());
        if (!rect) return false;
        (axis == 0 ? rect->anchoredPosition.x : rect->anchoredPosition.y) = v;
        return true;
    };
}

}  // namespace

void AnimationBindings::Register(std::string property, Setter set) {
    // Defaults go in first; filled in later, they would overwrite a setter registered here under
    // the same name.
    RegisterDefaults();
    Table()[std::move(property)] = std::move(set);
}

const AnimationBindings::Setter* AnimationBindings::Find(std::string_view property) {
    RegisterDefaults();
    auto& table = Table();
    // The table's std::less<> lets the string_view be compared directly, without building a
    // string.
    auto it = table.find(property);
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationBindings::Names() {
    RegisterDefaults();
    std::vector<std::string> out;
    for (auto& [name, set] : Table()) out.push_back(name);
    return out;
}

void AnimationBindings::RegisterDefaults() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& t = Table();
    const char* axes[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        t[std::string("localPosition.") + axes[a]] =
            Axis(&Transform::localPosition, &Transform::SetLocalPosition, a);
        t[std::string("localScale.") + axes[a]] = Axis(&Transform::localScale, &Transform::SetLocalScale, a);
    }
    t["localEulerAngles.z"] = Axis(&Transform::localEulerAngles, &Transform::SetLocalEulerAngles, 2);
    t["anchoredPosition.x"] = Anchored(0);
    t["anchoredPosition.y"] = Anchored(1);
    t["active"] = [](GameObject* go, float v) {
        // Curves yield floats, so the value is cut at a threshold: 0.5 switches the object off,
        // 0.6 on.
        go->SetActive(v > 0.5f);
        return true;
    };
}

}  // namespace engine
