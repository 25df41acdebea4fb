#include "entity/ability.h"

#include <algorithm>

namespace diorama {

// The header and the entity handle, so that an ability with a few fields of its own takes a
// 32-byte block, two to a cache line.
static_assert(sizeof(CSOComponent) == 3 * sizeof(void*));

void CSOComponent::ShowView() {
    Books().viewHidden = false;
    OnShowView();
}

void CSOComponent::HideView() {
    Books().viewHidden = true;
    OnHideView();
}

void CSOComponent::DestroyView() {
    Books().viewDestroyed = true;
    OnDestroyView();
}

void CSOComponent::RebuildView() {
    Books().viewDestroyed = false;
    OnRebuildView();
}

void CSOEvtComponent::AddEvt(int evtId) {
    if (IsInterestedIn(evtId)) return;
    auto& interests = Books().interests;
    if (!interests) interests = std::make_unique<std::vector<int>>();
    interests->push_back(evtId);
}

void CSOEvtComponent::RemoveEvt(int evtId) {
    if (const auto& interests = Books().interests) std::erase(*interests, evtId);
}

bool CSOEvtComponent::IsInterestedIn(int evtId) const {
    const auto& interests = Books().interests;
    return interests && std::ranges::find(*interests, evtId) != interests->end();
}

}  // namespace diorama
