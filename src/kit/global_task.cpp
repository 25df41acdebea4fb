#include "kit/global_task.h"

#include <mutex>

#include "base/global.h"
#include "kit/task_pack.h"

namespace diorama {
namespace {

/// Not a Global, which only the main thread may make; Tasks empties it when the run ends.
class Inbox {
public:
    static Inbox& Get() {
        static Inbox inbox;
        return inbox;
    }

    void Put(std::function<void()> action) {
        const std::scoped_lock lock(mutex_);
        actions_.push_back(std::move(action));
    }

    /// Trades the waiting actions for `batch`, which is empty, and tells whether there were any.
    bool Take(std::vector<std::function<void()>>& batch) {
        const std::scoped_lock lock(mutex_);
        batch.swap(actions_);
        return !batch.empty();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

struct Tasks {
    ~Tasks() { Inbox::Get().Take(batch); }

    TaskSystem::TaskSet anonymous;
    TaskSystem::TaskMap named;
    std::vector<std::function<void()>> batch;
};

}  // namespace

void GlobalTask::Update() {
    Tasks& tasks = Global<Tasks>::Get();
    tasks.anonymous.Run();
    tasks.named.Run();
    while (Inbox::Get().Take(tasks.batch)) {
        for (const auto& action : tasks.batch) {
            try {
                action();
            } catch (...) {
            }
        }
        tasks.batch.clear();
    }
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
    Inbox::Get().Put(std::move(action));
}

void GlobalTask::StartSafeCoroutine(Routine coroutine, TaskSystem::Finalizer finalizer) {
    if (coroutine) {
        AddTask(TaskSystem::ToFinally(TaskSystem::ToTask(coroutine), std::move(finalizer)));
    } else if (finalizer) {
        finalizer(nullptr);
    }
}

}  // namespace diorama
