/*
 * Records the local pose of each child of a "Handles" node, and on reset hangs those it may take
 * back under that node in the recorded pose. InitHandles has to run first, since
 * ResetHandleChildren works only from the records. A reset moves the records into a second list,
 * from which the next InitHandles takes them again while they still match the children.
 */
#include "avatar/animation/human_timeline_handler_util.h"

#include <algorithm>

#include "base/log.h"
#include "kit/timer_utility.h"

namespace diorama {

using engine::Node;

void HumanTimelineHandlerUtil::InitHandles(const Ref<Node>& propParent, const Ref<Node>& ownerObj) {
    if (!propParent) return;
    ownerObj_ = ownerObj;
    // Handles still recorded may have been moved since, so recording now would replace their
    // original poses with the moved ones.
    if (!timelineHandles_.empty()) return;

    handleRoot_ = propParent->FindDeep("Handles");
    if (!handleRoot_) return;
    if (TakeBackPutBack(*handleRoot_.get())) return;
    for (const Ref<Node>& child : handleRoot_.get()->Children()) {
        Log::Info("添加节点ID：{}名称：{}", child->InstanceId(), child->Name());
        timelineHandles_.push_back({child, child->LocalPosition(), child->LocalRotation()});
    }
}

void HumanTimelineHandlerUtil::ResetHandleChildren() {
    // Moving a node runs its hooks, which may come back here.
    auto handles = std::exchange(timelineHandles_, {});
    if (!handles.empty()) putBack_.clear();  // Else those of the last reset stay the last.
    // Walks backwards, so that erasing an entry shifts only those already visited. The ones passed
    // over by `continue` are what remains.
    for (auto index = std::ssize(handles); index-- > 0;) {
        const Ref<Node> joint = handles[index].joint;
        if (joint) {
            const bool atHome = handleRoot_ && handleRoot_ == joint->Parent();
            if (!atHome && !PropIsInOwner(*joint)) continue;
            if (handleRoot_) {
                PutBack(handles[index]);
                putBack_.push_back(handles[index]);
            } else {
                joint->Destroy();
            }
        }
        handles.erase(handles.begin() + index);
    }
    // Handles that were left with someone else stay recorded for a later reset, unless a hook has
    // recorded new ones meanwhile.
    if (timelineHandles_.empty()) timelineHandles_ = std::move(handles);
}

bool HumanTimelineHandlerUtil::TakeBackPutBack(const Node& handleRoot) {
    // A turn that is set is normalised, so a handle put back may differ from its record by a
    // rounding error: the cosine of half the angle between the two.
    constexpr float kSameTurn = 1 - 1e-6f;
    const auto children = handleRoot.Children();
    const auto recordOf = [&](const Ref<Node>& child) {
        return std::ranges::find(putBack_, child, &TransformDescription::joint);
    };
    if (putBack_.empty() || children.size() != putBack_.size()) return false;
    for (const Ref<Node>& child : children) {
        const auto record = recordOf(child);
        // Opposite quaternions are the same turn, hence the absolute value. A turn 0.1 degrees off
        // gives cos(0.05°), about 0.9999996, and passes; one degree off gives about 0.99996 and
        // fails.
        if (record == putBack_.end() ||
            !Approximately(child->LocalPosition(), record->localPosition) ||
            std::abs(glm::dot(child->LocalRotation(), record->localRotation)) < kSameTurn) {
            return false;
        }
    }
    for (const Ref<Node>& child : children) timelineHandles_.push_back(*recordOf(child));
    putBack_.clear();
    return true;
}

bool HumanTimelineHandlerUtil::PropIsInOwner(const Node& node) const {
    return !ownerObj_ || node.IsDescendantOf(ownerObj_);
}

void HumanTimelineHandlerUtil::PutBack(const TransformDescription& handle) const {
    const Ref<Node>& joint = handle.joint;
    // The parent comes first, because the recorded pose is relative to it.
    joint->SetParent(handleRoot_);
    joint->SetLocalPosition(handle.localPosition);
    joint->SetLocalRotation(handle.localRotation);
    if (const auto host = BehaviourManager::Instance()) host->DeactivateAtEndOfFrame(joint);
}

}  // namespace diorama
