#include "game/app/ContentRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/app/GameSelect.h"
#include "game/deco/DecoGame.h"
#include "game/events/BrushTarget.h"
#include "game/events/ImageDrawing.h"
#include "game/events/RemoveImage.h"
#include "game/events/RemoveImage2.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToBrush.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/events/TouchToReward.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameUnicorn.h"
#include "game/stage/EventBase.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStep.h"
#include "game/stage/TapReaction.h"
#include "game/stage/Tool.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIParentsCorner.h"

namespace game {
using namespace engine;

namespace {
using Findings = std::vector<std::string>;

bool FileExists(const std::string& contentPath) {
    const std::filesystem::path full = Paths::Resolve(contentPath);
    std::error_code ec;
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

// Every component of type T in the scene, inactive ones too.
template <class T>
std::vector<T*> All(const CheckedScene& scene) {
    std::vector<T*> out;
    for (GameObject* root : scene.scene.GetRootGameObjects())
        for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// --- every GameSelect scene exists
void GameSelectScenes(const CheckedScene& scene, Findings& out) {
    for (GameSelect* select : All<GameSelect>(scene)) {
        auto check = [&](const std::string& name, const char* field) {
            if (name.empty())
                out.push_back(scene.Finding(select, "names no scene", field));
            else if (!FileExists(SceneFile::ContentPath(name)))
                out.push_back(scene.Finding(
                    select, "no scene \"" + name + "\" (" + SceneFile::ContentPath(name) + ")", field));
        };
        check(select->gameScene, "gameScene");
        for (const GameImageInfo& info : select->imageList) check(info.game, "imageList");
    }
}

// --- every step can finish: an event it waits for, a skip time or a next button
bool CallsOn(const Event& event, const Object* target, std::initializer_list<std::string_view> methods) {
    return std::ranges::any_of(event.persistentCalls, [&](const Event::PersistentCall& call) {
        const Object* to = call.target.get();
        if (auto* component = dynamic_cast<const Component*>(to)) to = component->gameObject();
        return to == target && std::ranges::find(methods, call.method) != methods.end();
    });
}

void StepsFinish(const CheckedScene& scene, Findings& out) {
    const std::vector<Button*> buttons = All<Button>(scene);
    for (GameStep* step : All<GameStep>(scene)) {
        if (step->skipTime > 0) continue;
        // A room finishes through its list's next button.
        if (step->GetComponent<DecoGame>()) continue;
        const auto events = step->gameObject()->GetComponentsInChildren<EventBase>(true);
        if (std::ranges::any_of(events, [](const EventBase* e) { return GameStep::WaitsFor(e->typeName()); }))
            continue;
        if (std::ranges::any_of(buttons, [&](const Button* b) {
                return CallsOn(b->onClick, step->gameObject(), {"GameStep.OnNext", "GameStep.Finish"});
            }))
            continue;
        out.push_back(
            scene.Finding(step, "the step cannot finish: no event, no skip time and no next button"));
    }
}

// --- where things lie and how big they are, in the UI units of their root canvas
struct Box {
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
};

const GameObject* RootOf(const GameObject* go) {
    while (go->parent()) go = go->parent();
    return go;
}

// The object's rectangle in its root's units; false for an object outside any canvas's rectangles.
bool InRoot(const GameObject* go, Box& box) {
    auto* rt = dynamic_cast<const RectTransform*>(go->transform());
    const GameObject* root = RootOf(go);
    if (!rt || !root->GetComponent<Canvas>()) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    for (const Vector3& world : corners) {
        const Vector3 p = root->transform()->InverseTransformPoint(world);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return true;
}

// The scale from the object's own units to its root's.
Vector2 ScaleInRoot(const GameObject* go) {
    Vector2 s{1, 1};
    for (; go->parent(); go = go->parent()) {
        const Vector3 local = go->transform()->localScale();
        s.x *= std::abs(local.x);
        s.y *= std::abs(local.y);
    }
    return s;
}

// The canvas follows its camera, so the play area lies around the canvas's centre.
bool InsidePlayArea(const Box& box) {
    constexpr float kEdge = 0.5f;  // rounding
    const float w = ContentRules::kPlayWidth / 2 + kEdge, h = ContentRules::kPlayHeight / 2 + kEdge;
    return box.left >= -w && box.right <= w && box.bottom >= -h && box.top <= h;
}

}  // namespace

void ContentRules::Arrive(GameObject* go) {
    for (; go; go = go->parent()) {
        auto* anim = go->GetComponent<Animation>();
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (!anim || !anim->clip || anim->playAutomatically || !rt) continue;
        for (const AnimationTrack& track : anim->clip->tracks) {
            const float end = track.curve.Evaluate(anim->clip->length);
            if (track.path == "." && track.property == "anchoredPosition.x") rt->anchoredPosition.x = end;
            if (track.path == "." && track.property == "anchoredPosition.y") rt->anchoredPosition.y = end;
        }
    }
}

namespace {

// --- every drag event has a target, and both lie inside the play area
void DragsInside(const CheckedScene& scene, Findings& out) {
    auto check = [&](const EventBase* event, const std::vector<GameObject*>& targets) {
        if (targets.empty() || std::ranges::find(targets, nullptr) != targets.end()) {
            out.push_back(scene.Finding(event, "has no target to drag to", "target"));
            return;
        }
        auto outside = [](GameObject* go) {
            ContentRules::Arrive(go);
            Box box;
            return InRoot(go, box) && !InsidePlayArea(box);
        };
        if (outside(event->gameObject())) out.push_back(scene.Finding(event, "lies outside the play area"));
        for (GameObject* target : targets)
            if (outside(target))
                out.push_back(scene.Finding(
                    event, "the target " + CheckedScene::PathOf(target) + " lies outside the play area",
                    "target"));
    };
    for (auto* e : All<TouchToPoint>(scene)) {
        std::vector<GameObject*> targets{e->target.get()};
        for (const auto& more : e->moreTargets)
            if (more) targets.push_back(more.get());
        check(e, targets);
    }
    for (auto* e : All<TouchToAttach>(scene)) check(e, {e->target.get()});
    for (auto* e : All<TouchToCollision>(scene)) check(e, {e->target.get()});
    for (auto* e : All<TouchToPoints>(scene)) {
        std::vector<GameObject*> targets;
        for (const auto& t : e->target) targets.push_back(t.get());
        check(e, targets);
    }
}

// --- every touch target is at least kLeastTouch across
// The smaller side of what a finger hits on a UI object that shows a picture: the picture when it takes
// touches, else its collider. Negative for what is no touch target: a world object, one that shows
// nothing (a sensor, a place things are brought to), one a finger goes through.
float Across(const GameObject* go) {
    auto* rt = dynamic_cast<const RectTransform*>(go->transform());
    auto* picture = go->GetComponent<Graphic>();
    if (!rt || !picture) return -1;
    const Vector2 scale = ScaleInRoot(go);
    if (picture->raycastTarget) {
        const Rect r = rt->rect();
        return std::min(r.width * scale.x, r.height * scale.y);
    }
    if (auto* circle = go->GetComponent<CircleCollider2D>())
        return 2 * circle->radius * std::max(scale.x, scale.y);
    if (auto* box = go->GetComponent<BoxCollider2D>())
        return std::min(box->size.x * scale.x, box->size.y * scale.y);
    return -1;
}

// The parents' corner is for grown-ups, behind its own hold-to-open gate.
bool ForParents(const GameObject* go) {
    for (; go; go = go->parent())
        if (go->GetComponent<UIParentsCorner>()) return true;
    return false;
}

// What a child taps or drags: buttons, tools and the objects of the events (not the runner, which is
// its step's own object, nor the places things are brought to).
void TouchesBigEnough(const CheckedScene& scene, Findings& out) {
    std::vector<std::pair<const Component*, const GameObject*>> touched;
    for (auto* b : All<Button>(scene)) touched.emplace_back(b, b->gameObject());
    for (auto* t : All<Tool>(scene)) touched.emplace_back(t, t->gameObject());
    for (auto* e : All<EventBase>(scene))
        if (e->typeName() != "RunGame") touched.emplace_back(e, e->gameObject());
    std::vector<const GameObject*> seen;
    for (auto [component, go] : touched) {
        if (std::ranges::find(seen, go) != seen.end() || ForParents(go)) continue;
        seen.push_back(go);
        const float across = Across(go);
        if (across >= 0 && across < ContentRules::kLeastTouch - 0.5f)
            out.push_back(scene.Finding(
                component, "a touch target " + std::to_string(std::lround(across)) + " across, under " +
                               std::to_string(std::lround(ContentRules::kLeastTouch))));
    }
}

// --- every clip the code plays by name is on its animation
// `field` of `owner` names the object with the animation; none: the owner's own.
void ClipsOn(const CheckedScene& scene, const Component* owner, const GameObject* go, const char* field,
             std::initializer_list<const char*> names, Findings& out) {
    if (!go) return;
    const std::string on = field ? "the animation of " + CheckedScene::PathOf(go) : "its animation";
    const auto* anim = go->GetComponent<Animation>();
    for (const char* name : names) {
        const bool found =
            anim && ((anim->clip && anim->clip->name == name) ||
                     std::ranges::any_of(anim->clips, [&](const auto& c) { return c && c->name == name; }));
        if (!found)
            out.push_back(scene.Finding(owner, "no clip \"" + std::string(name) + "\" on " + on,
                                        field ? field : std::string_view()));
    }
}

void NamedClips(const CheckedScene& scene, Findings& out) {
    for (auto* g : All<UIGlobal>(scene))
        ClipsOn(scene, g, g->loading.get(), "loading", {UIGlobal::kFadeIn, UIGlobal::kFadeOut}, out);
    for (auto* s : All<GameSetting>(scene))
        ClipsOn(scene, s, s->uiChange.get(), "uiChange",
                {GameSetting::kChangeCover, GameSetting::kChangeUncover}, out);
    for (auto* c : All<RunGameCharacter>(scene))  // only a jumping character plays it
        if (c->controllType == RunGameCharacterControllType::jump)
            ClipsOn(scene, c, c->gameObject(), nullptr, {RunGameCharacter::kJumpClip}, out);
    for (auto* u : All<RunGameUnicorn>(scene))
        ClipsOn(scene, u, u->unicorn.get(), "unicorn", {RunGameUnicorn::kRunClip}, out);
    for (auto* t : All<TapReaction>(scene))
        if (t->anim && !t->clipName.empty())
            ClipsOn(scene, t, t->anim->gameObject(), "clipName", {t->clipName.c_str()}, out);
    for (auto* r : All<TouchToReward>(scene))  // without an animation the reward goes at once
        if (r->GetComponent<Animation>())
            ClipsOn(scene, r, r->gameObject(), nullptr, {TouchToReward::kDisappearClip}, out);
}

// --- every brush picture has an alpha channel
// Whether the picture file keeps an alpha channel: a drawing always does, a PNG by its colour type or
// its transparency chunk.
bool HasAlpha(const std::string& contentPath) {
    if (std::filesystem::path(contentPath).extension() != ".png") return true;
    std::ifstream in(Paths::Resolve(contentPath), std::ios::binary);
    std::array<unsigned char, 33> head{};  // signature, IHDR
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    const unsigned char colourType = head[25];
    if (colourType == 4 || colourType == 6) return true;
    // The chunks after IHDR, up to the pixels: a tRNS chunk gives the picture its alpha.
    for (;;) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        const std::uint32_t length = (std::uint32_t{chunk[0]} << 24) | (std::uint32_t{chunk[1]} << 16) |
                                     (std::uint32_t{chunk[2]} << 8) | chunk[3];
        const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (type == "tRNS") return true;
        if (type == "IDAT" || type == "IEND") return false;
        in.seekg(length + 4, std::ios::cur);  // the data and its CRC
    }
}

void BrushPictures(const CheckedScene& scene, Findings& out) {
    auto check = [&](const Component* brush) {
        const GameObject* go = brush->gameObject();
        std::shared_ptr<Sprite> picture;
        if (auto* image = go->GetComponent<Image>()) picture = image->sprite;
        if (auto* sprite = go->GetComponent<SpriteRenderer>(); sprite && !picture) picture = sprite->sprite;
        if (picture && !HasAlpha(picture->path))
            out.push_back(scene.Finding(brush, "the picture " + picture->path + " has no alpha channel"));
    };
    for (auto* c : All<TouchToBrush>(scene)) check(c);
    for (auto* c : All<BrushTarget>(scene)) check(c);
    for (auto* c : All<ImageDrawing>(scene)) check(c);
    for (auto* c : All<RemoveImage>(scene)) check(c);
    for (auto* c : All<RemoveImage2>(scene)) check(c);
}
}  // namespace

void ContentRules::CheckScene(const CheckedScene& scene, std::vector<std::string>& findings) {
    GameSelectScenes(scene, findings);
    StepsFinish(scene, findings);
    DragsInside(scene, findings);
    TouchesBigEnough(scene, findings);
    NamedClips(scene, findings);
    BrushPictures(scene, findings);
}

}  // namespace game
