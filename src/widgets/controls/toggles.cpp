/*
 * Reports toggle clicks to their group and brings the group's children to a requested number.
 */
#include "widgets/controls/toggles.h"

#include "widgets/panels/ui_type_const.h"

namespace diorama {

REGISTER_TYPE(CustomToggle);
REGISTER_TYPE(CustomToggleGroup);

void CustomToggle::OnPointerClick(engine::PointerEvent& event) {
    const auto group = Group().As<CustomToggleGroup>();
    if (group && group->OnToggleClick) group->OnToggleClick(index);
    Toggle::OnPointerClick(event);
}

void CustomToggleGroup::EnsureSize(const TypeInfo& cell, int totalCount) {
    if (path_.empty()) path_ = UITypeConst::GetPrefabUrl(cell);
    Shrink(std::max(totalCount, 0));
    while (ChildCount() < totalCount) {
        const Ref<engine::Node> child = UITypeConst::Instantiate(path_);
        // Without a new child the count would never be reached, so the loop must end here.
        if (!child) return;
        child->SetParent(GetNode());
        child->SetLocalScale(Vector3(1));
        child->GetComponentInChildren<engine::Toggle>(engine::Inactive::Include)->SetGroup(this);
    }
}

// A toggle leaves its group as it is destroyed.
void CustomToggleGroup::Shrink(int totalCount) {
    // From the end, so the indices still to visit stay valid. DestroyNow keeps ChildCount() right
    // for the loop that follows in EnsureSize.
    for (int index = ChildCount() - 1; index >= totalCount; --index) {
        GetNode()->Child(index)->DestroyNow();
    }
}

}  // namespace diorama
