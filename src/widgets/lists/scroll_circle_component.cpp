/*
 * Passes a circular list's start, frames and end to its maker, and tracks whether the primary
 * pointer is held.
 */
#include "widgets/lists/scroll_circle_component.h"

#include "engine/input/input.h"

namespace diorama {

REGISTER_TYPE(ScrollCircleComponent);

void ScrollCircleComponent::Start() {
    if (baseMaker) baseMaker->OnStart(GetNode());
}

void ScrollCircleComponent::Update() {
    if (engine::Input::PointerPressed()) IsDragging = true;
    if (engine::Input::PointerReleased()) IsDragging = false;
    if (isUpdateEnable && baseMaker) baseMaker->OnUpdate();
}

void ScrollCircleComponent::OnDestroy() {
    // The local reference keeps the maker alive through its own OnDestroy, while the field already
    // reads null.
    if (const Ref<BaseMaker> maker = std::exchange(baseMaker, nullptr)) maker->OnDestroy();
    OnBeginDragCallBack = nullptr;
    OnDragingCallBack = nullptr;
    OnEndDragCallBack = nullptr;
}

}  // namespace diorama
