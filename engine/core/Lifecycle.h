#pragma once
// Runs component hooks in the engine's order and keeps the lists the frame phases walk.
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

class Lifecycle {
  public:
    /// Brings every object of the subtree in line with whether it is active: Awake, OnEnable, OnDisable.
    static void Refresh(GameObject* root);
    /// Brings one component in line (after enabling or adding it).
    static void Refresh(Component* component);

    /// Start of components enabled since the last call; Starts that enable more run in the same call.
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunOnGUI();
    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationQuit();

    /// Queues an object for the end of the frame.
    static void QueueDestroy(Object* obj);
    /// Destroys what was queued this frame.
    static void FlushDestroys();
    /// Hooks of a subtree going away (OnDisable, OnDestroy) and its tasks ended, then freed.
    static void DestroyNow(GameObject* obj);
    static void DestroyNow(Component* component);

    /// Clears the lists (end of a run).
    static void Reset();

  private:
    static void Activate(Component* c);
    static void Deactivate(Component* c);
    static void RunPhase(void (*hook)(Component*));
    static void Compact();
};

}  // namespace engine
