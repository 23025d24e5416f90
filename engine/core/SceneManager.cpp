/*
 * Keeps the loaded scenes and swaps them when a requested load falls due. LoadSceneAsync only
 * queues; CompletePendingLoads handles at most one request per call, oldest first. It obtains the
 * new scene before tearing down the old ones, so a failed load leaves the current scenes in place.
 * Objects that must outlast a load move to a separate survivors' scene, made on first use.
 */
#include "engine/core/SceneManager.h"

#include <deque>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr const char* kSurvivorsName = "DontDestroyOnLoad";

struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    long requestedFrame;
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; the survivors' scene is kept last
    Scene* survivors = nullptr;
    std::deque<PendingLoad> pending;
    SceneManager::SceneSource source;
    std::uint64_t loads = 0;
};
State& S() {
    static State s;
    return s;
}

// Reads the count afresh each time, so roots added by hooks are destroyed as well.
void DestroyScene(Scene* scene) {
    // Roots go one by one: a hook may destroy another root on the way.
    while (scene->rootCount() > 0) Lifecycle::DestroyNow(scene->GetRoot(scene->rootCount() - 1));
}
}  // namespace

void SceneManager::SetSceneSource(SceneSource source) { S().source = std::move(source); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    S().pending.push_back({op, Time::frameCount});
    return op;
}

// The most recently added scene other than the survivors'; nullptr when nothing is loaded.
Scene* SceneManager::GetActiveScene() {
    auto& s = S();
    for (auto it = s.scenes.rbegin(); it != s.scenes.rend(); ++it)
        if (it->get() != s.survivors) return it->get();
    return s.survivors;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::loadedScenes() { return S().scenes; }

std::uint64_t SceneManager::loadCount() { return S().loads; }

Scene* SceneManager::AddLoadedScene(std::unique_ptr<Scene> scene) {
    ++S().loads;
    auto& s = S();
    Scene* raw = scene.get();
    raw->m_loaded = true;
    // Inserting before the last entry relies on the survivors' scene being last, and keeps it
    // there.
    auto at = s.survivors ? s.scenes.end() - 1 : s.scenes.end();
    s.scenes.insert(at, std::move(scene));
    // Awake and OnEnable in hierarchy order; a hook may add or destroy roots as it goes.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : raw->m_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) Lifecycle::Refresh(go);
    return raw;
}

void SceneManager::CompletePendingLoads() {
    auto& s = S();
    // A load requested in frame 10 completes in frame 11 at the earliest.
    if (s.pending.empty() || s.pending.front().requestedFrame >= Time::frameCount) return;
    PendingLoad load = s.pending.front();
    s.pending.pop_front();
    std::string error;
    std::unique_ptr<Scene> scene = s.source ? s.source(load.op->sceneName, error) : nullptr;
    if (!scene) {
        Debug::LogError("LoadScene " + load.op->sceneName + ": " +
                        (error.empty() ? "no scene source" : error));
        load.op->failed = true;
        // Set on failure too, so that code waiting for isDone does not wait forever.
        load.op->isDone = true;
        return;
    }
    // Replace every scene but the survivors.
    std::vector<Scene*> old;
    // Collected first because hooks run by DestroyScene may create the survivors' scene, which
    // changes s.scenes.
    for (auto& sc : s.scenes)
        if (sc.get() != s.survivors) old.push_back(sc.get());
    for (Scene* sc : old) DestroyScene(sc);
    std::erase_if(s.scenes, [&](auto& sc) { return sc.get() != s.survivors; });
    AddLoadedScene(std::move(scene));
    load.op->progress = 1;
    load.op->isDone = true;
}

void SceneManager::MoveToSurvivors(GameObject* root) {
    auto& s = S();
    // The second test matters when both are null: a root without a scene must still be moved.
    if (root->scene() == s.survivors && s.survivors) return;
    if (!s.survivors) {
        auto scene = std::make_unique<Scene>(kSurvivorsName);
        // This scene does not pass through AddLoadedScene, so it is marked loaded here.
        scene->m_loaded = true;
        s.survivors = scene.get();
        s.scenes.push_back(std::move(scene));
    }
    root->Reparent(nullptr, s.survivors);
}

void SceneManager::UnloadAll() {
    auto& s = S();
    s.pending.clear();
    // Survivors last, as when the game quits.
    for (auto it = s.scenes.rbegin(); it != s.scenes.rend(); ++it)
        if (it->get() != s.survivors) DestroyScene(it->get());
    if (s.survivors) DestroyScene(s.survivors);
    s.scenes.clear();
    // This raw pointer refers to a scene that the clear above has just freed.
    s.survivors = nullptr;
}

}  // namespace engine
