/*
 * Plays keyframed clips by writing curve values into properties of the component's object and its
 * descendants. Enabling a component puts it in a shared registry; SampleAll walks that and calls
 * Tick, which has Advance pick a time for an enabled state and Apply write the values. Play only
 * arms a state, so nothing is written until the next pass. Setters can run code that disables,
 * enables or destroys Animations mid-pass, so the registry is walked by index and its gaps are
 * closed afterwards.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// The live Animations in enable order; a hole (nullptr) where one stopped being live during a pass.
struct Registry {
    std::vector<Animation*> live;
    bool holes = false;
};
Registry& R() {
    static Registry r;
    return r;
}

bool IsSelf(const std::string& path) { return path.empty() || path == "."; }

}  // namespace

Animation::~Animation() {
    auto& r = R();
    if (m_liveIndex >= 0 && static_cast<size_t>(m_liveIndex) < r.live.size() && r.live[m_liveIndex] == this) {
        r.live[m_liveIndex] = nullptr;
        r.holes = true;
    }
}

void Animation::Reflect(Fields<Animation>& f) {
    f("clip", &Animation::clip)("clips", &Animation::clips)("playAutomatically",
                                                            &Animation::playAutomatically);
}

// Disabling leaves the states' time and enabled flag alone, so a clip that was playing goes on
// from where it stood; only the first enable starts the default clip.
void Animation::OnEnable() {
    auto& r = R();
    m_liveIndex = static_cast<int>(r.live.size());
    r.live.push_back(this);
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    auto& r = R();
    if (m_liveIndex >= 0) {
        // The slot is blanked, not erased: erasing would shift the entries behind it and make
        // their m_liveIndex wrong.
        r.live[m_liveIndex] = nullptr;
        r.holes = true;
        m_liveIndex = -1;
    }
}

// The default clip wins over one of the same name in clips, and among those the first wins.
const std::shared_ptr<AnimationClip>* Animation::FindClip(const std::string& name) const {
    if (clip && clip->name == name) return &clip;
    for (auto& c : clips)
        if (c && c->name == name) return &c;
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) {
    const auto* found = FindClip(name);
    if (!found) return nullptr;
    auto it = std::ranges::find_if(m_states, [&](auto& s) { return s->name == name; });
    AnimationState* s =
        it != m_states.end() ? it->get() : m_states.emplace_back(std::make_unique<AnimationState>()).get();
    // Also true when another clip has taken over the name: the state keeps its time and enabled
    // flag, and clearing m_boundClip makes Resolve rebuild the bindings.
    if (s->clip != *found) {
        s->name = name;
        s->clip = *found;
        s->wrapMode = (*found)->wrapMode;
        s->m_boundClip = nullptr;
    }
    return s;
}

bool Animation::Play() { return clip && Play(clip->name); }

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : m_states)
        if (s.get() != target) Rewind(*s);
    Rewind(*target);
    target->enabled = true;
    // Looks every track up again, skipped ones included, so objects added or replaced since the
    // last Play are found.
    Resolve(*target, true);
    return true;
}

void Animation::Stop() {
    for (auto& s : m_states) Rewind(*s);
}

void Animation::Stop(const std::string& name) {
    for (auto& s : m_states)
        if (s->name == name) Rewind(*s);
}

bool Animation::isPlaying() const {
    return std::ranges::any_of(m_states, [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    return std::ranges::any_of(m_states, [&](auto& s) { return s->enabled && s->name == name; });
}

void Animation::Rewind(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    // Makes the next Advance apply the state's time as it stands, so the first frame of a clip is
    // not stepped over.
    s.m_sampled = false;
}

void Animation::Resolve(AnimationState& s, bool all) {
    if (s.m_boundClip != s.clip.get() || s.m_bindings.size() != s.clip->tracks.size()) {
        s.m_bindings.assign(s.clip->tracks.size(), {});
        s.m_boundClip = s.clip.get();
    }
    for (size_t i = 0; i < s.m_bindings.size(); ++i) {
        auto& b = s.m_bindings[i];
        if (all || b.status == AnimationState::Status::Unresolved) ResolveTrack(s, i);
    }
}

void Animation::ResolveTrack(AnimationState& s, size_t track) {
    const AnimationTrack& t = s.clip->tracks[track];
    auto& b = s.m_bindings[track];
    // Set first so that the early returns leave the track skipped; Resolve then retries it only on
    // Play or when the clip or its track count changes.
    b.status = AnimationState::Status::Skipped;
    b.set = AnimationBindings::Find(t.property);
    if (!b.set) {
        Report(*s.clip, "property " + t.property, "no animatable property '" + t.property + "'");
        return;
    }
    GameObject* go = gameObject();
    if (!IsSelf(t.path)) {
        Transform* found = transform()->Find(t.path.rfind("./", 0) == 0 ? t.path.substr(2) : t.path);
        go = found ? found->gameObject() : nullptr;
    }
    if (!go) {
        Report(*s.clip, "path " + t.path, "no object at '" + t.path + "'");
        return;
    }
    b.target = go;
    b.status = AnimationState::Status::Bound;
}

void Animation::Report(AnimationClip& c, const std::string& key, const std::string& text) {
    // The reported keys live in the clip, so a problem is logged once even when several Animations
    // share that clip.
    if (!c.m_reported.insert(key).second) return;
    Debug::LogWarning("Animation " + gameObject()->path() + ": clip '" + c.name + "': " + text +
                      "; its tracks are skipped");
}

bool Animation::Apply(AnimationState& s, float at) {
    // Keeps the clip alive and notices this component going away while setters run other hooks.
    std::shared_ptr<AnimationClip> held = s.clip;
    Ref<Animation> self(this);
    Resolve(s, false);
    for (size_t i = 0; i < s.m_bindings.size() && i < held->tracks.size(); ++i) {
        auto& b = s.m_bindings[i];
        if (b.status != AnimationState::Status::Bound) continue;
        GameObject* go = b.target.get();
        if (!go) {
            ResolveTrack(s, i);  // the target was destroyed: another of that path may stand in
            go = s.m_bindings[i].target.get();
            if (!go) continue;
        }
        const float value = held->tracks[i].curve.Evaluate(at);
        if (!(*s.m_bindings[i].set)(go, value)) {
            s.m_bindings[i].status = AnimationState::Status::Skipped;
            Report(*held, "path " + held->tracks[i].path + " " + held->tracks[i].property,
                   "'" + go->path() + "' has nothing for '" + held->tracks[i].property + "'");
        }
        // The state belongs to this component, so once a setter has destroyed it neither may be
        // touched and the callers must return at once.
        if (!self) return false;
    }
    return true;
}

bool Animation::Advance(AnimationState& s) {
    float t = s.time;
    // Time moves on only if nobody changed it since the last sample: from 0.5, a step of 0.1 at
    // speed 1 gives 0.6, but a time set to 2 by a caller is shown as exactly 2.
    if (s.m_sampled && t == s.m_lastTime) t += Time::deltaTime * s.speed;
    s.time = t;
    s.m_sampled = true;
    s.m_lastTime = t;
    const float len = s.length();
    float at = t;
    switch (s.wrapMode) {
        case WrapMode::Loop:
            at = len > 0 ? Mathf::Repeat(t, len) : 0.f;
            break;
        case WrapMode::PingPong:
            at = len > 0 ? Mathf::PingPong(t, len) : 0.f;
            break;
        case WrapMode::ClampForever:
            at = std::clamp(t, 0.f, len);
            break;
        default:  // Once, Clamp: the end frame is applied, then the state stops and rewinds
            // With length 1 and t at 1.04, at becomes 1 and the state is rewound, yet Apply below
            // still writes the end frame. Running backwards ends the same way at 0.
            if (t >= len || t < 0) {
                at = t < 0 ? 0.f : len;
                Rewind(s);
            }
            break;
    }
    return Apply(s, at);
}

bool Animation::Tick() {
    // Indexed, since a setter that calls Play or GetState may add to m_states.
    for (size_t i = 0; i < m_states.size(); ++i) {
        AnimationState& s = *m_states[i];
        if (!s.enabled || !s.clip) continue;
        if (!Advance(s)) return false;
        if (m_liveIndex < 0) break;  // a track deactivated this object
    }
    return true;
}

void Animation::SampleAll() {
    auto& r = R();
    // Those enabled during the pass join at the end and are sampled too.
    for (size_t i = 0; i < r.live.size(); ++i)
        if (Animation* a = r.live[i]) a->Tick();
    if (!r.holes) return;
    std::erase(r.live, nullptr);
    // Closing gaps moves entries: [A, null, C] becomes [A, C], and C's index must drop from 2 to 1
    // or its OnDisable would blank the wrong slot.
    for (size_t i = 0; i < r.live.size(); ++i) r.live[i]->m_liveIndex = static_cast<int>(i);
    r.holes = false;
}

void Animation::Reset() {
    auto& r = R();
    // Without this, the OnDisable of an Animation that outlives the reset would index into the
    // emptied list.
    for (Animation* a : r.live)
        if (a) a->m_liveIndex = -1;
    r.live.clear();
    r.holes = false;
    AnimationClip::ClearCache();
}

}  // namespace engine
