#pragma once
// Keeps the running frame tasks and resumes each when its wait is over.
#include <memory>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

/// The scheduler's entry of one started task.
struct TaskRecord {
    enum class Wait { None, Frame, Scaled, Real };
    std::uint64_t id = 0;
    FrameTask::Handle root;
    FrameTask::Handle current;  // the innermost awaited task, resumed when the wait ends
    Ref<Component> component;
    Ref<GameObject> object;
    Wait wait = Wait::None;
    long frame = 0;    // resume no earlier than this frame
    double until = 0;  // and no earlier than this time of the wait's clock
    bool running = false;
    bool ended = false;  // stopped or failed; freed when it is not running
};

class TaskScheduler {
  public:
    static TaskHandle Start(Component* owner, FrameTask task);
    static void Stop(TaskHandle handle);
    /// Ends every task of a component (it is going away).
    static void StopOwnedBy(const Component* component);
    /// Ends every task owned by an object (it was deactivated or destroyed).
    static void StopOwnedBy(const GameObject* object);
    /// Resumes the tasks whose wait is over; the frame phase after Update.
    static void ResumeReady();
    /// How many tasks are running.
    static int count();
    /// Ends every task (end of a run).
    static void Reset();

  private:
    static void Resume(TaskRecord& record);
    static void End(TaskRecord& record);
    static void Sweep();
};

}  // namespace engine
