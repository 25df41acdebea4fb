#include "kit/task_node_demo.h"

#include "kit/orm_task.h"
#include "kit/orm_task_group.h"

namespace diorama {

REGISTER_TYPE(TaskNodeDemo);

void TaskNodeDemo::LoadRemoteResource1(TaskNotifier) {}

void TaskNodeDemo::LoadRemoteResourceWithArgs(TaskNotifier, std::string) {}

void TaskNodeDemo::LoadRemoteResourceWithArgs2(TaskNotifier, std::string, int) {}

void TaskNodeDemo::Start() {
    const auto queue = New<OrmTaskQueue>();
    queue->Add(OrmSimpleTask::Create([] {}));
    queue->Add(OrmSimpleTask::Create(&LoadRemoteResource1));
    queue->Add(OrmSimpleTask::Create(&LoadRemoteResourceWithArgs, std::string("1")));
    queue->Add(OrmSimpleTask::Create(&LoadRemoteResourceWithArgs2, std::string("1"), 2));
    queue_ = queue->Start();
}

void TaskNodeDemo::Update() {
    OrmTaskManager::Instance()->Update();
}

}  // namespace diorama
