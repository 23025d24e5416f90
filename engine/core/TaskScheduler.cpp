#include "engine/core/TaskScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Slack for waits: sums of frame steps land a hair short of a whole number of seconds.
constexpr double kTimeSlack = 1e-6;

struct State {
    std::vector<std::unique_ptr<TaskRecord>> tasks;
    std::uint64_t nextId = 1;
    int resuming = 0;
};
State& S() {
    static State s;
    return s;
}

bool Ready(const TaskRecord& r) {
    if (Time::frameCount < r.frame) return false;
    switch (r.wait) {
        case TaskRecord::Wait::Scaled:
            return Time::timeExact + kTimeSlack >= r.until;
        case TaskRecord::Wait::Real:
            return Time::realtimeExact + kTimeSlack >= r.until;
        default:
            return true;
    }
}
}  // namespace

TaskHandle TaskScheduler::Start(Component* owner, FrameTask task) {
    if (!task.m_h) return {};
    GameObject* go = owner->gameObject();
    if (!go->activeInHierarchy()) {
        Debug::LogError("StartTask: " + go->path() + " is inactive; the task does not run");
        return {};
    }
    auto& s = S();
    auto record = std::make_unique<TaskRecord>();
    TaskRecord& r = *record;
    r.id = s.nextId++;
    r.root = r.current = task.m_h;
    task.m_h = {};
    r.component = owner;
    r.object = go;
    r.root.promise().record = &r;
    ++go->m_taskCount;
    s.tasks.push_back(std::move(record));
    TaskHandle handle{r.id};
    Resume(r);  // runs up to its first wait
    bool alive = !r.ended;
    Sweep();
    return alive ? handle : TaskHandle{};
}

void TaskScheduler::Resume(TaskRecord& r) {
    auto& s = S();
    r.running = true;
    r.wait = TaskRecord::Wait::None;
    ++s.resuming;
    r.current.resume();
    --s.resuming;
    r.running = false;
    if (r.root.done()) r.ended = true;
}

// Marks the task ended; Sweep frees it once it is not on the stack.
void TaskScheduler::End(TaskRecord& r) { r.ended = true; }

void TaskScheduler::Stop(TaskHandle handle) {
    for (auto& r : S().tasks)
        if (r->id == handle.id) End(*r);
    Sweep();
}

void TaskScheduler::StopOwnedBy(const Component* component) {
    for (auto& r : S().tasks)
        if (r->component.get() == component) End(*r);
    Sweep();
}

void TaskScheduler::StopOwnedBy(const GameObject* object) {
    for (auto& r : S().tasks)
        if (r->object.get() == object) End(*r);
    Sweep();
}

void TaskScheduler::ResumeReady() {
    auto& s = S();
    // Tasks started while resuming wait at least until the next frame, so a count taken now is enough.
    size_t n = s.tasks.size();
    for (size_t i = 0; i < n; ++i) {
        TaskRecord* r = s.tasks[i].get();
        if (!r->ended && !r->running && Ready(*r)) Resume(*r);
    }
    Sweep();
}

void TaskScheduler::Sweep() {
    auto& s = S();
    if (s.resuming) return;  // a running task may still be on the stack; free it after it suspends
    std::erase_if(s.tasks, [](const std::unique_ptr<TaskRecord>& r) {
        if (!r->ended || r->running) return false;
        if (GameObject* go = r->object.get()) --go->m_taskCount;
        r->root.destroy();  // ends silently: the rest of the task never runs
        return true;
    });
}

int TaskScheduler::count() {
    int n = 0;
    for (auto& r : S().tasks) n += r->ended ? 0 : 1;
    return n;
}

void TaskScheduler::Reset() {
    auto& s = S();
    for (auto& r : s.tasks) r->ended = true;
    Sweep();
    s.tasks.clear();
}

}  // namespace engine
