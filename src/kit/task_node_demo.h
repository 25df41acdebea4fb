#pragma once

#include "engine/scene/behaviour.h"
#include "kit/orm_simple_task.h"

namespace diorama {

/// For a test scene: a queue of four simple tasks, started once, with the task manager ticked
/// every frame. The loaders are placeholders that never signal, so the queue stays on the second.
class TaskNodeDemo final : public engine::Behaviour {
public:
    static void LoadRemoteResource1(TaskNotifier notifier);
    static void LoadRemoteResourceWithArgs(TaskNotifier notifier, std::string argument);
    static void LoadRemoteResourceWithArgs2(TaskNotifier notifier, std::string argument,
                                            int number);

    const Ref<OrmBaseTask>& Queue() const { return queue_; }

private:
    void Start() override;
    void Update() override;

    Ref<OrmBaseTask> queue_;
};

}  // namespace diorama
