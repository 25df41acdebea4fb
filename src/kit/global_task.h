#pragma once

#include <functional>
#include <string_view>

#include "kit/task_system.h"

namespace diorama {

/// Step tasks that belong to nobody, ticked first thing each frame.
class GlobalTask {
public:
    /// Steps the anonymous tasks, then the named ones, then runs the actions from other threads.
    static void Update();

    static void AddTask(TaskSystem::DoTask task);

    /// Replaces a task of the same name.
    static void AddTask(std::string_view name, TaskSystem::DoTask task);
    static void StopTask(std::string_view name);
    static bool Running(std::string_view name);

    /// The only operation that any thread may call. The action runs in the next Update, or in the
    /// one under way; what it throws is dropped.
    static void ConcurrentAddTask(std::function<void()> action);

    /// Steps the routine once a frame and tells `finalizer` how it ended.
    static void StartSafeCoroutine(Routine coroutine, TaskSystem::Finalizer finalizer);
};

}  // namespace diorama
