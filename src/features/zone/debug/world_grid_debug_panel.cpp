/*
 * Drives a zone's gift effects from two buttons. The panel keeps the zone it was opened with and
 * hands it to the view once that has started; each press then looks up the gift ability afresh.
 */
#include "features/zone/debug/world_grid_debug_panel.h"

#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/zone_faster.h"

namespace diorama {

REGISTER_TYPE(WorldGridDebugPanelView);

void WorldGridDebugPanelView::OnStart() {
    viewRef->Button->onClick += {this, &WorldGridDebugPanelView::PreviewGift};
    viewRef->Button2->onClick += {this, &WorldGridDebugPanelView::AddOutBox};
}

void WorldGridDebugPanelView::PreviewGift() const {
    // Only a weak reference is held, so a press after the zone is gone or destroyed does nothing.
    const Ref<CObject> zone = zone_.Lock();
    if (const auto gifts = zone && !zone->Destroyed()
                               ? FastPersonalZone(zone).PersonalZoneGiftAbility()
                               : nullptr) {
        gifts->GiftPreview(WorldGridDebugPanel::kPreviewAssetId, false, false);
    }
}

void WorldGridDebugPanelView::AddOutBox() const {
    const Ref<CObject> zone = zone_.Lock();
    if (const auto gifts = zone && !zone->Destroyed()
                               ? FastPersonalZone(zone).PersonalZoneGiftAbility()
                               : nullptr) {
        gifts->GiftAddOutBox(nullptr);
    }
}

void WorldGridDebugPanel::OnOpen(const Args& args) {
    zone_ = args.GetOr<Ref<CObject>>(0);
}

void WorldGridDebugPanel::OnViewStart() {
    // OnOpen only stores the zone; the view receives it here, before which its buttons find none.
    SetZone(zone_.Lock());
}

void WorldGridDebugPanel::SetZone(const Ref<CObject>& zone) {
    zone_ = zone;
    CallMyView([&](const auto& view) { view->SetZone(zone); });
}

}  // namespace diorama
