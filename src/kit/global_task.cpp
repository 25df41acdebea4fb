#include "kit/global_task.h"

#include "base/global.h"
#include "kit/action_inbox.h"
#include "kit/task_pack.h"

namespace diorama {
namespace {

/// Not a Global, which only the main thread may make; Tasks empties it when the run ends.
ActionInbox& Inbox() {
    static ActionInbox inbox;
    return inbox;
}

struct Tasks {
    ~Tasks() { Inbox().Clear(); }

    TaskSystem::TaskSet anonymous;
    TaskSystem::TaskMap named;
};

}  // namespace

void GlobalTask::Update() {
    Tasks& tasks = Global<Tasks>::Get();
    tasks.anonymous.Run();
    tasks.named.Run();
    while (Inbox().RunBatch()) continue;
}

void GlobalTask::AddTask(TaskSystem::DoTask task) {
    Global<Tasks>::Get().anonymous.Add(std::move(task));
}

void GlobalTask::AddTask(std::string_view name, TaskSystem::DoTask task) {
    Global<Tasks>::Get().named.Set(name, std::move(task));
}

void GlobalTask::StopTask(std::string_view name) {
    AddTask(name, nullptr);
}

bool GlobalTask::Running(std::string_view name) {
    return Global<Tasks>::Get().named.Contains(name);
}

void GlobalTask::ConcurrentAddTask(std::function<void()> action) {
    Inbox().Put(std::move(action));
}

void GlobalTask::StartSafeCoroutine(Routine coroutine, TaskSystem::Finalizer finalizer) {
    if (coroutine) {
        AddTask(TaskSystem::ToFinally(TaskSystem::ToTask(coroutine), std::move(finalizer)));
    } else if (finalizer) {
        finalizer(nullptr);
    }
}

}  // namespace diorama
