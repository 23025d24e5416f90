#pragma once
// Frame tasks: C++20 coroutines that wait for frames or seconds and belong to the object of the component
// that started them. Deactivating or destroying that object ends them silently.
#include <coroutine>
#include <cstdint>

namespace engine {

class Component;
struct TaskRecord;

/// Names a running task so it can be stopped; empty when the task ended at once.
struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class FrameTask {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask(FrameTask&& o) noexcept : m_h(o.m_h) { o.m_h = {}; }
    FrameTask& operator=(FrameTask&& o) noexcept;
    FrameTask(const FrameTask&) = delete;
    ~FrameTask();

    // `co_await Other(...)` inside a task runs the other task as a part of this one.
    bool await_ready() const noexcept { return !m_h; }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRecord* record = nullptr;  // the scheduler's entry of the outermost task
        Handle caller;                 // the task awaiting this one, if any
        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

  private:
    friend class TaskScheduler;
    explicit FrameTask(Handle h) : m_h(h) {}
    Handle m_h;
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time, and at least until the next frame.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (not scaled, not paused), and at least until the next frame.
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
