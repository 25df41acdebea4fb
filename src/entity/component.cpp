#include "entity/component.h"

#include "entity/hook_guard.h"

namespace diorama {

bool CSOBaseComponent::IsCanceled() const {
    if (cts_) return cts_->IsCancellationRequested();
    Log::Error("未调用AttachTaskToComp生成令牌,默认为未取消");
    return false;
}

const CancellationSource& CSOBaseComponent::CancelTokenResource() {
    if (!cts_ || cts_->IsCancellationRequested()) cts_.emplace();
    return *cts_;
}

void CSOBaseComponent::Add() {
    added_ = true;
    startPending_ = true;
    ReportingFailure(*this, "OnAdd", [this] { OnAdd(); });
}

void CSOBaseComponent::Start() {
    if (!std::exchange(startPending_, false)) return;
    ReportingFailure(*this, "OnStart", [this] { OnStart(); });
}

void CSOBaseComponent::Active(bool value) {
    if (value == actived_ || (value && (!added_ || removing_))) return;
    actived_ = value;
    ReportingFailure(*this, "OnActive", [&] { OnActive(value); });
}

void CSOBaseComponent::Remove() {
    if (!added_ || removing_) return;
    removing_ = true;
    Active(false);
    added_ = false;
    startPending_ = false;
    ReportingFailure(*this, "OnRemove", [this] { OnRemove(); });
    removing_ = false;
    if (cts_) cts_->Cancel();
}

}  // namespace diorama
