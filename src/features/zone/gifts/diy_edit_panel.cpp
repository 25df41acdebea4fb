/*
 * Passes the back and done buttons, the escape key and the touch area on to the zone's edit
 * ability, and does no editing itself. The panel holds the zone weakly and looks the ability up
 * for each call, so calls that come after the zone has gone do nothing. Whether done is enabled is
 * kept in the panel: the view reads it when it starts, and later changes are pushed to it.
 */
#include "features/zone/gifts/diy_edit_panel.h"

#include "entity/entity.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "kit/color_extension.h"

namespace diorama {
namespace {

// Null for a missing or destroyed zone, so callers test the result before using it.
Ref<PersonalZoneDiyEditAbility> EditorOf(const Ref<CObject>& zone) {
    return zone && !zone->Destroyed() ? FastPersonalZone(zone).PersonalZoneDiyEditAbility()
                                      : nullptr;
}

}  // namespace

REGISTER_TYPE(PersonalZoneDiyEditPanelView);
REGISTER_TYPE(PersonalZoneDiyEditPanel);

// The view

void PersonalZoneDiyEditPanelView::OnStart() {
    const auto panel = MyPanel();
    if (!panel) return;
    // A view that starts again must not call twice.
    Unbind();
    viewRef->BackButton->onClick += {panel, &PersonalZoneDiyEditPanel::OnClickBack};
    viewRef->DoneButton->onClick += {panel, &PersonalZoneDiyEditPanel::OnClickDone};
    // The state may have been set before this view started, so it is taken from the panel instead
    // of assumed.
    SetDoneButtonEnable(panel->DoneButtonEnabled());
    AttachTaskToView(panel->UpdateDiyGesture(viewRef->TouchContainer));
}

void PersonalZoneDiyEditPanelView::OnViewDestroy() {
    Unbind();
}

void PersonalZoneDiyEditPanelView::Unbind() const {
    const auto panel = MyPanel();
    // Without the panel or the bindings there is nothing to detach the handlers from.
    if (!panel || !viewRef) return;
    viewRef->BackButton->onClick -= {panel, &PersonalZoneDiyEditPanel::OnClickBack};
    viewRef->DoneButton->onClick -= {panel, &PersonalZoneDiyEditPanel::OnClickDone};
}

void PersonalZoneDiyEditPanelView::SetDoneButtonEnable(bool enable) const {
    viewRef->DoneButton->interactable = enable;
    viewRef->DoneButtonTitle->SetColor(
        ColorExtension::HexToColor(enable ? kEnabledTitle : kDisabledTitle));
}

// The panel

void PersonalZoneDiyEditPanel::OnOpen(const Args& args) {
    cObject_ = args.GetOr<Ref<CObject>>(0);
}

bool PersonalZoneDiyEditPanel::OnEscape() {
    // Escape cancels just as the back button does, and reports true even when no editor was found.
    OnClickBack();
    return true;
}

void PersonalZoneDiyEditPanel::SetDoneButtonEnable(bool enable) {
    // Stored before the view is told, so that a view starting later still picks the value up in
    // `OnStart`.
    doneEnabled_ = enable;
    CallMyView([enable](const Ref<PersonalZoneDiyEditPanelView>& view) {
        view->SetDoneButtonEnable(enable);
    });
}

Task<> PersonalZoneDiyEditPanel::UpdateDiyGesture(Ref<engine::Node> touchContainer) const {
    if (const auto editor = EditorOf(Zone())) {
        return editor->UpdateDiyGesture(std::move(touchContainer));
    }
    return {};
}

void PersonalZoneDiyEditPanel::OnClickBack() const {
    if (const auto editor = EditorOf(Zone())) editor->CancelEditProp();
}

void PersonalZoneDiyEditPanel::OnClickDone() const {
    if (const auto editor = EditorOf(Zone())) editor->PropEditDone();
}

}  // namespace diorama
