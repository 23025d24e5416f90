/*
 * Runs one scene change at a time. A request records the names, raises the cover if the overlay is
 * showing, and starts a frame task that loads the scene, waits out the settle, clears `loading`
 * and runs the callbacks. That flag, set by the request and cleared by the task, is what turns
 * away overlapping requests and the back key.
 */
#include "game/app/SceneLoader.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/system/Application.h"
#include "game/app/GameManager.h"
#include "game/app/SceneList.h"
#include "game/ui/UIGlobal.h"

namespace game {
using namespace engine;

namespace {
// The overlay when it can show the cover: registered and active.
UIGlobal* ShownOverlay() {
    UIGlobal* overlay = UIGlobal::IsInstance() ? UIGlobal::instance() : nullptr;
    return overlay && overlay->gameObject()->activeInHierarchy() ? overlay : nullptr;
}

// Seconds in the general format: the shortest text that reads back as the same float.
std::string GeneralNumber(float seconds) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built up to the returned end.
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}
}  // namespace

void SceneLoader::Reflect(Fields<SceneLoader>& f) {
    f("currentScene", &SceneLoader::currentScene);
    f("prevScene", &SceneLoader::prevScene);
    f.Method("GoBackPrevScene", &SceneLoader::GoBackPrevScene);
    f.Method("SetPrevSceneLobby", &SceneLoader::SetPrevSceneLobby);
}

void SceneLoader::Awake() {
    if (!Init()) return;
    // SceneList must already exist when this object wakes.
    currentScene = SceneList::instance()->intro;
}

void SceneLoader::Start() { Object::DontDestroyOnLoad(gameObject()); }

void SceneLoader::StartLoadScene(std::string sceneName, Callback finish, Callback finish2) {
    if (loading) {
        Debug::Log("StartLoadScene " + sceneName + ": ignored, " + currentScene + " is loading");
        return;
    }
    // Saved before currentScene is overwritten: going from the lobby to A leaves prevScene at the
    // lobby.
    prevScene = currentScene;
    loading = true;
    currentScene = sceneName;
    UIGlobal* overlay = ShownOverlay();
    if (!overlay) {
        StartTask(LoadYourAsyncScene(sceneName, std::move(finish), std::move(finish2), false));
        return;
    }
    // The cover reports back frames later, so the callback holds a Ref and starts nothing if the
    // loader is gone by then.
    Ref<SceneLoader> self(this);
    overlay->ShowLoading(true, [self, sceneName, finish = std::move(finish), finish2 = std::move(finish2)] {
        if (self) self->StartTask(self->LoadYourAsyncScene(sceneName, finish, finish2, true));
    });
}

FrameTask SceneLoader::LoadYourAsyncScene(std::string sceneName, Callback finish, Callback finish2,
                                          bool cover) {
    const float start = Time::realtimeSinceStartup;
    auto load = SceneManager::LoadSceneAsync(sceneName);
    while (!load->isDone) co_await NextFrame{};
    co_await Seconds{kSettleTime};
    // Cleared before the callbacks, so either of them may start the next load.
    loading = false;
    if (finish2) finish2();
    if (UIGlobal* overlay = cover ? ShownOverlay() : nullptr) {
        overlay->ShowLoading(false, std::move(finish));
    } else {
        // No cover to fade out (or finish2 hid the overlay, which takes the cover with it): done now.
        if (cover && UIGlobal::IsInstance()) UIGlobal::instance()->ShowLoading(false, nullptr);
        if (finish) finish();
    }
    Debug::Log("Load Scene " + GeneralNumber(Time::realtimeSinceStartup - start));
}

void SceneLoader::GoBackPrevScene() {
    if (loading) return;
    SceneList* list = SceneList::instance();
    if (currentScene == list->lobby.SceneName()) {
        if (GameManager::IsInstance()) GameManager::instance()->GoBackIntro();
    } else if (currentScene == list->intro.SceneName()) {
        Application::Quit();
    } else if (!prevScene.empty()) {
        // The scene being left becomes prevScene in turn: from A with prevScene B, one press leads
        // to B and the next back to A.
        StartLoadScene(prevScene, nullptr, nullptr);
    }
}

void SceneLoader::SetPrevSceneLobby() { prevScene = SceneList::instance()->lobby; }

}  // namespace game
