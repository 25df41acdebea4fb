/*
 * Listens to the room-building component while active and moves the backdrop on each report.
 * OnStart has to find the node first, since OnActive subscribes only when there is one.
 */
#include "features/hive/backdrop/bg_view.h"

#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/hive/components.h"

namespace diorama {

void HiveBgView::OnStart() {
    bg_ = engine::FindNode(kBackdropName);
    if (bg_) originalPosition_ = bg_->Position();
}

void HiveBgView::OnActive(bool active) {
    // Dropped first, so repeated activation never subscribes twice.
    if (listened_) listened_->OnDirty -= {this, &HiveBgView::OnRoomsBuilt};
    listened_ = nullptr;
    if (!active || !bg_) return;
    listened_ = cso->GetComp<HiveZoneCreateSpaceCSOEndDataComponent>();
    if (listened_) listened_->OnDirty += {this, &HiveBgView::OnRoomsBuilt};
}

void HiveBgView::OnRoomsBuilt(const Ref<CSODirtyComponent<>>&) {
    if (cso->Destroyed() || !bg_) return;
    int rooms = 0;
    Vector3 sum(0);
    for (const auto& room : cso->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        if (room->Destroying()) continue;
        ++rooms;
        if (const auto& node = room->Transform()) sum += node->Position();
    }
    if (rooms == 0) return;
    // Adds the starting position, not the current one, so repeats don't drift: rooms at x 2 and 6
    // with a start of 1 give 5.
    bg_->SetPosition(sum / static_cast<float>(rooms) + originalPosition_);
}

}  // namespace diorama
