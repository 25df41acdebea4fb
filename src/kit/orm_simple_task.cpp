#include "kit/orm_simple_task.h"

namespace diorama {

void OrmSimpleTask::OnStart(const Any& arg) {
    LastTaskResult = arg;
    if (!action_) return Finish();
    action_(this);
}

void OrmTaskProxy::OnStart(const Any&) {
    task_ = factory_();
    task_->AddFinishListener({this, [this](const Any& result) { Finish(result); }});
    task_->AddFailListener({this, [this](const std::string& errorInfo) { Fail(errorInfo); }});
    task_->Start();
}

void OrmTaskProxy::Update() {
    if (task_) task_->Update();
}

void OrmTaskProxy::OnStop() {
    if (task_) task_->Stop();
}

}  // namespace diorama
