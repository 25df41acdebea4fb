#include "space/gestures/space_selection_ability.h"

#include "space/elements/block_components.h"

namespace diorama {
namespace {

void Outline(const Ref<CObject>& block, EmBlockColorType color) {
    if (!block) return;
    if (const auto outline = block->GetComp<BlockOutlineComponent>()) {
        outline->SetBlockColorType(color);
    }
}

}  // namespace

Ref<CObject> SpaceSelectionAbility::SelectCSObject() {
    if (_curSelectCSObject && _curSelectCSObject->Destroyed()) {
        _curSelectCSObject = nullptr;
        OnSetSelectCSO();
    }
    return _curSelectCSObject;
}

void SpaceSelectionAbility::SetSelectCSObject(Ref<CObject> selected) {
    _curSelectCSObject = std::move(selected);
    OnSetSelectCSO();
}

void SpaceSelectionAbility::OnSetSelectCSO() {
    if (_interfaceSelectCObject) _interfaceSelectCObject->SelectCObject(cso, _curSelectCSObject);
}

Ref<CObject> SpaceSelectionAbility::SelectBlockCObject() {
    if (_curSelectBlockCObject && _curSelectBlockCObject->Destroyed()) {
        _curSelectBlockCObject = nullptr;
    }
    return _curSelectBlockCObject;
}

void SpaceSelectionAbility::SetSelectBlockCObject(const Ref<CObject>& block) {
    if (block == _curSelectBlockCObject) return;
    Outline(_curSelectBlockCObject, EmBlockColorType::None);
    _curSelectBlockCObject = block;
    Outline(block, EmBlockColorType::enGreen);
}

}  // namespace diorama
