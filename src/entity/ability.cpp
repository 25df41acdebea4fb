#include "entity/ability.h"

#include <algorithm>

namespace diorama {

void CSOComponent::ShowView() {
    viewHidden_ = false;
    OnShowView();
}

void CSOComponent::HideView() {
    viewHidden_ = true;
    OnHideView();
}

void CSOComponent::DestroyView() {
    viewDestroyed_ = true;
    OnDestroyView();
}

void CSOComponent::RebuildView() {
    viewDestroyed_ = false;
    OnRebuildView();
}

void CSOEvtComponent::AddEvt(int evtId) {
    if (!IsInterestedIn(evtId)) intrestEvts_.push_back(evtId);
}

void CSOEvtComponent::RemoveEvt(int evtId) {
    std::erase(intrestEvts_, evtId);
}

bool CSOEvtComponent::IsInterestedIn(int evtId) const {
    return std::ranges::find(intrestEvts_, evtId) != intrestEvts_.end();
}

}  // namespace diorama
