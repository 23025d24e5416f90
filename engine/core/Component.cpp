/*
 * Answers a component's questions through its owning object, so m_gameObject must be set first,
 * and passes enabling to Lifecycle and tasks to TaskScheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name; }

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

void Component::SetEnabledInternal(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // The flag changes first, so anything run from here already sees the new isActiveAndEnabled.
    Lifecycle::Refresh(this);
}

TaskHandle Component::StartTask(FrameTask task) { return TaskScheduler::Start(this, std::move(task)); }

void Component::StopTask(TaskHandle handle) { TaskScheduler::Stop(handle); }

void Component::StopAllTasks() { TaskScheduler::StopOwnedBy(this); }

}  // namespace engine
