/*
 * Plays one clip in an object tree built on the spot and takes it down on dismissal. Present loads
 * the clip, builds the root, picture and close button, starts playback, and only then pauses the
 * other sounds and puts the view in s_view, where Frame and Showing find it. Update reveals the
 * button and refits the picture. Reaching the end tells `ended` and shows the button, but the view
 * stays until the button or the back key calls Close.
 */
#include "engine/platform/RewardedVideoScreen.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Input.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

Ref<RewardedVideoView> s_view;

// The cast is unchecked: `go` must have a RectTransform as its transform.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* Part(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent, true);
    // Copied once, at creation, so the root's layer has to be set before its first part is made.
    go->layer = parent->layer;
    return go;
}

}  // namespace

void RewardedVideoView::Update() {
    m_shown += Time::unscaledDeltaTime;
    if (m_shown >= kCloseAfter && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
    Fit();
}

void RewardedVideoView::Fit() {
    VideoPlayer* video = player.get();
    RawImage* image = picture.get();
    // Until the player has a texture there is no shape to fit; Update calls again each frame, so
    // the size is set once there is one.
    if (!video || !image || !video->texture()) return;
    const Rect area = RectOf(gameObject())->rect();
    const float w = static_cast<float>(video->texture()->width());
    const float h = static_cast<float>(video->texture()->height());
    if (w <= 0 || h <= 0 || area.width <= 0 || area.height <= 0) return;
    // The smaller ratio keeps the whole picture visible: 1280x720 in an area of 1920x1200 gives
    // min(1.5, 1.67) = 1.5, so 1920x1080 with 120 of the height left over.
    const float scale = std::min(area.width / w, area.height / h);
    RectTransform* rt = RectOf(image->gameObject());
    rt->sizeDelta = {w * scale, h * scale};
}

void RewardedVideoView::Close() {
    // The button and the back key can both get here; the flag makes the second call do nothing, so
    // `closed` is told once.
    if (m_closed) return;
    m_closed = true;
    for (auto& source : held)
        if (source) source->UnPause();
    held.clear();
    // Frame and Showing go by activeSelf, so from here on the view no longer counts as showing,
    // even while the object still exists.
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
    // Told last, so the callback finds the held sounds resumed and Showing() empty.
    if (closed) closed();
}

bool RewardedVideoScreen::Present(const std::string& contentPath, std::function<void()> ended,
                                  std::function<void()> closed) {
    std::string error;
    auto clip = VideoClip::Load(contentPath, &error);
    if (!clip) {
        Debug::LogError("Rewarded video: " + error);
        return false;
    }
    GameObject* root = GameObject::Create("Rewarded Video", nullptr, true);
    Object::DontDestroyOnLoad(root);
    if (const int ui = Settings::LayerIndex("UI"); ui >= 0) root->layer = ui;
    root->AddComponent<Canvas>()->sortingOrder = RewardedVideoView::kSortingOrder;
    root->AddComponent<Image>()->color = Color::black();  // takes every touch meanwhile
    auto* view = root->AddComponent<RewardedVideoView>();
    view->ended = std::move(ended);
    view->closed = std::move(closed);

    GameObject* picture = Part("Picture", root);
    view->picture = picture->AddComponent<RawImage>();
    view->picture->raycastTarget = false;
    auto* player = picture->AddComponent<VideoPlayer>();
    view->player = player;
    // Playback waits for the Play call below, when the clip, the target image and the end listener
    // are in place.
    player->playOnAwake = false;
    player->clip = clip;
    player->targetImage = view->picture;
    // The listeners hold a Ref instead of the raw pointer and test it, so a call after the view is
    // gone does nothing.
    Ref<RewardedVideoView> self(view);
    player->loopPointReached.AddListener([self] {
        if (!self) return;
        if (self->closeButton) self->closeButton->SetActive(true);
        if (self->ended) self->ended();
    });

    GameObject* close = Part("Close", root);
    RectTransform* rt = RectOf(close);
    // Both anchors sit on the same corner, so sizeDelta is the button's full size, 150 by 150, and
    // the position moves it 110 inward on each axis.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->anchoredPosition = {-110, -110};
    rt->sizeDelta = {150, 150};
    auto* closeImage = close->AddComponent<Image>();
    closeImage->sprite = Sprite::Load(std::string(RewardedVideoService::kFolder) + "/close.svg", &error);
    close->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Close();
    });
    close->SetActive(false);
    view->closeButton = close;

    player->Play();
    // No sound is paused and s_view is not yet set, so destroying the root undoes everything.
    if (!player->isPlaying()) {
        Object::DestroyImmediate(root);
        return false;
    }
    view->Fit();
    // The other sounds wait while the cartoon's own plays.
    for (AudioSource* source : FindObjectsOfType<AudioSource>()) {
        // Sources that are not playing are left out, or Close would resume ones the game had
        // paused itself.
        if (!source->isPlaying()) continue;
        source->Pause();
        view->held.emplace_back(source);
    }
    s_view = view;
    return true;
}

void RewardedVideoScreen::Frame() {
    RewardedVideoView* view = s_view.get();
    if (!view || !view->gameObject()->activeSelf()) return;
    // The back key is the cartoon's while it shows: the game under it never sees that press.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Input::UseKeyDown(KeyCode::Escape);
        view->Close();
    }
}

RewardedVideoView* RewardedVideoScreen::Showing() {
    RewardedVideoView* view = s_view.get();
    return view && view->gameObject()->activeSelf() ? view : nullptr;
}

}  // namespace engine
