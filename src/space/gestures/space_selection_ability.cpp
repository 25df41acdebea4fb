/*
 * Keeps a room's two selections, which behave differently. The element selection is announced to a
 * listener on every set, while the block selection is shown by its outline and announced to
 * nobody. Both getters drop a destroyed object when read, so nothing has to clear them at
 * destruction.
 */
#include "space/gestures/space_selection_ability.h"

#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"

namespace diorama {
namespace {

// A null block, or one without an outline, is passed over, so callers need not test for either.
void Outline(const Ref<CObject>& block, EmBlockColorType color) {
    if (!block) return;
    if (const auto outline = FastBlock(block).BlockOutline()) {
        outline->SetBlockColorType(color);
    }
}

}  // namespace

Ref<CObject> SpaceSelectionAbility::SelectCSObject() {
    if (curSelectCSObject_ && curSelectCSObject_->Destroyed()) {
        // Cleared before the announcement, so a listener that reads the selection back gets null
        // instead of announcing again without end.
        curSelectCSObject_ = nullptr;
        OnSetSelectCSO();
    }
    return curSelectCSObject_;
}

void SpaceSelectionAbility::SetSelectCSObject(Ref<CObject> selected) {
    curSelectCSObject_ = std::move(selected);
    OnSetSelectCSO();
}

void SpaceSelectionAbility::OnSetSelectCSO() {
    if (interfaceSelectCObject_) interfaceSelectCObject_->SelectCObject(cso, curSelectCSObject_);
}

Ref<CObject> SpaceSelectionAbility::SelectBlockCObject() {
    if (curSelectBlockCObject_ && curSelectBlockCObject_->Destroyed()) {
        curSelectBlockCObject_ = nullptr;
    }
    return curSelectBlockCObject_;
}

void SpaceSelectionAbility::SetSelectBlockCObject(const Ref<CObject>& block) {
    // Setting the same block again does no outline work. Null is allowed and just removes the old
    // outline.
    if (block == curSelectBlockCObject_) return;
    Outline(curSelectBlockCObject_, EmBlockColorType::None);
    curSelectBlockCObject_ = block;
    Outline(block, EmBlockColorType::enGreen);
}

}  // namespace diorama
