#pragma once
// Where things are on screen for a finger that plays the game, and the finger itself: the bot plays by
// these, and so do the tests that play by touch.
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

namespace game {

class Tool;

namespace autoplay {

/// A world point on screen, in pixels with the origin at the bottom left.
engine::Vector2 ScreenPoint(engine::Vector3 world);
/// The object's position on screen.
engine::Vector2 ScreenOf(const engine::GameObject* go);
/// The object's rectangle on screen: its RectTransform's corners, or its sprite's bounds, else a point at
/// its position.
engine::Rect ScreenRect(const engine::GameObject* go);
/// Whether the point lies on the screen, at least `margin` pixels inside its edges.
bool OnScreen(engine::Vector2 at, float margin = 0);
/// From the part of a tool that touches (a brush's tip, else its circle collider's centre) to where the
/// finger holds it, in screen pixels.
engine::Vector2 Grip(const Tool* tool);
/// The scene `name` shows and no change of scene is under way (the loading cover is gone).
bool SceneShown(const std::string& name);

/// The one finger of the bot: it reports to the engine's input as a touch screen does; each change takes
/// effect on the next frame.
struct Finger {
    static void Press(engine::Vector2 at);
    static void MoveTo(engine::Vector2 at);
    static void Release();
    static bool down();
    static engine::Vector2 at();
};

}  // namespace autoplay
}  // namespace game
