/*
 * Moves control between coroutine frames and a scheduler's TaskRecord. An awaited task takes its
 * caller's record, so a wait in a nested task stores the innermost handle there as the point to
 * resume; when that task finishes, the final awaiter makes the caller current again.
 */
#include "engine/core/FrameTask.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace engine {

FrameTask& FrameTask::operator=(FrameTask&& o) noexcept {
    if (this != &o) {
        if (m_h) m_h.destroy();
        m_h = o.m_h;
        // Emptying the source leaves one owner, so the coroutine frame is destroyed once.
        o.m_h = {};
    }
    return *this;
}

FrameTask::~FrameTask() {
    if (m_h) m_h.destroy();
}

std::coroutine_handle<> FrameTask::await_suspend(Handle caller) noexcept {
    m_h.promise().caller = caller;
    m_h.promise().record = caller.promise().record;
    return m_h;  // run the awaited task now, as part of the caller
}

std::coroutine_handle<> FrameTask::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    // An outermost task has no caller, and after an exception the record is ended; both cases
    // return control to whoever resumed the task.
    if (p.caller && p.record && !p.record->ended) {
        p.record->current = p.caller;
        return p.caller;
    }
    return std::noop_coroutine();
}

void FrameTask::promise_type::unhandled_exception() {
    // Game logic must not throw across a frame: the task ends and the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("frame task ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("frame task ended by an exception");
    }
    if (record) record->ended = true;
}

namespace {
void Wait(FrameTask::Handle h, TaskRecord::Wait kind, double until) {
    TaskRecord* r = h.promise().record;
    r->current = h;
    r->wait = kind;
    // A wait begun in frame 10 stores 11, even for zero seconds.
    r->frame = Time::frameCount + 1;
    r->until = until;
}
}  // namespace

void NextFrame::await_suspend(FrameTask::Handle h) const noexcept { Wait(h, TaskRecord::Wait::Frame, 0); }

void Seconds::await_suspend(FrameTask::Handle h) const noexcept {
    Wait(h, TaskRecord::Wait::Scaled, Time::timeExact + seconds);
}

void RealSeconds::await_suspend(FrameTask::Handle h) const noexcept {
    Wait(h, TaskRecord::Wait::Real, Time::realtimeExact + seconds);
}

}  // namespace engine
