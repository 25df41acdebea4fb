#include "avatar/animation/human_timeline_handler_util.h"

#include "base/log.h"
#include "kit/timer_utility.h"

namespace diorama {

using engine::Node;

void HumanTimelineHandlerUtil::InitHandles(const Ref<Node>& propParent, const Ref<Node>& ownerObj) {
    if (!propParent) return;
    ownerObj_ = ownerObj;
    if (!timelineHandles_.empty()) return;

    handleRoot_ = propParent->FindDeep("Handles");
    if (!handleRoot_) return;
    for (const Ref<Node>& child : handleRoot_.get()->Children()) {
        Log::Info("添加节点ID：{}名称：{}", child->InstanceId(), child->Name());
        timelineHandles_.push_back({child, child->LocalPosition(), child->LocalRotation()});
    }
}

void HumanTimelineHandlerUtil::ResetHandleChildren() {
    // Moving a node runs its hooks, which may come back here.
    auto handles = std::exchange(timelineHandles_, {});
    for (auto index = std::ssize(handles); index-- > 0;) {
        const Ref<Node> joint = handles[index].joint;
        if (joint) {
            const bool atHome = handleRoot_ && handleRoot_ == joint->Parent();
            if (!atHome && !PropIsInOwner(*joint)) continue;
            handleRoot_ ? PutBack(handles[index]) : joint->Destroy();
        }
        handles.erase(handles.begin() + index);
    }
    if (timelineHandles_.empty()) timelineHandles_ = std::move(handles);
}

bool HumanTimelineHandlerUtil::PropIsInOwner(const Node& node) const {
    return !ownerObj_ || node.IsDescendantOf(ownerObj_);
}

void HumanTimelineHandlerUtil::PutBack(const TransformDescription& handle) const {
    const Ref<Node>& joint = handle.joint;
    joint->SetParent(handleRoot_);
    joint->SetLocalPosition(handle.localPosition);
    joint->SetLocalRotation(handle.localRotation);
    TimerUtility::WaitForEndOfFrame({joint, [node = joint.get()] { node->SetActive(false); }});
}

}  // namespace diorama
