/*
 * Keeps a node of floor marks in step with a flag component of the zone. Both the end of the load
 * and each change of the component lead to the same refresh, so either may come first.
 */
#include "features/zone/gifts/box_grid_view.h"

#include "entity/entity.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/views/edit_templates.h"

namespace diorama {

void PersonalZoneBoxGridView::OnStart() {
    Load();
    if (const auto shown = cso->GetComp<PersonalZoneGiftBoxGridDataComponent>()) {
        subscription_ = shown->OnDirty.Connect({this, [this](const auto&) { Refresh(); }});
    }
}

void PersonalZoneBoxGridView::OnRemove() {
    subscription_ = {};
}

Task<> PersonalZoneBoxGridView::Load() {
    const auto marks = co_await AttachTaskToComp(
        EditTemplates::Instantiate(EditTemplates::PathOf("GridGift"), Transform()));
    // A canceled load drops its marks; missing ones leave `gridView_` null, which turns every
    // later refresh into a no-op.
    if (IsCanceled() || !marks) co_return;
    gridView_ = marks;
    Refresh();
}

void PersonalZoneBoxGridView::Refresh() const {
    if (!gridView_) return;
    const auto shown = cso->GetComp<PersonalZoneGiftBoxGridDataComponent>();
    gridView_->SetActive(shown && shown->IsShow());
}

}  // namespace diorama
