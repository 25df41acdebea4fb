/*
 * Drives a loading bar from the clock alone, with no report of real progress. The panel keeps its
 * arguments in OnOpen, passes them to its view in OnViewStart, and then hands the view the frame
 * time on each update.
 */
#include "features/zone/loading/loading_panel.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/platform/clock.h"
#include "services/modules/module_mgr.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"

namespace diorama {
namespace {

template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

}  // namespace

REGISTER_TYPE(PersonalZoneLoadingPanelView);

void PersonalZoneLoadingPanelView::OnStart() {
    viewRef->ReturnBtn->onClick += {MyPanel(), &PersonalZoneLoadingPanel::OnReturn};
}

// Takes effect once: isInCenter_ turns later calls away, and a type other than Center leaves the
// bar where it is.
void PersonalZoneLoadingPanelView::SetType(SpaceLoadingType type) {
    if (type != SpaceLoadingType::Center || isInCenter_ || !viewRef->BarContent) return;
    const auto rect = viewRef->BarContent->GetComponent<engine::RectTransform>();
    if (!rect) return;
    anchorY_ = rect->AnchoredPosition().y;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
    isInCenter_ = true;
}

void PersonalZoneLoadingPanelView::RefreshProgress(float deltaSeconds) {
    const auto& bar = viewRef->LoadingBar;
    float value = bar->Value();
    // Each step covers a share of what is left: from 0, with 0.1 s frames at speed 1, the bar goes
    // to 0.09 and then to 0.171. The clamp keeps a long frame from overshooting the target.
    value += (targetValue - value) * std::clamp(deltaSeconds * loadingSpeed, 0.0f, 1.0f);
    // Steps by shares only approach the target, so the last hundredth is jumped.
    if (std::abs(targetValue - value) < 0.01f) value = targetValue;
    bar->SetValueWithoutNotify(value);
}

void PersonalZoneLoadingPanel::OnOpen(const Args& args) {
    loadingType = args.GetOr<SpaceLoadingType>(0, SpaceLoadingType::Top);
    ShowReturnBtn = args.GetOr<bool>(1, false);
}

void PersonalZoneLoadingPanel::OnViewStart() {
    CallMyView([&](const auto& view) {
        view->SetType(loadingType);
        SetActive(view->viewRef->ReturnBtn, ShowReturnBtn);
    });
}

void PersonalZoneLoadingPanel::OnUpdate() {
    CallMyView([](const auto& view) { view->RefreshProgress(engine::Time::Delta()); });
}

void PersonalZoneLoadingPanel::OnReturn() {
    Close();
    ModuleMgr::PopModule();
}

// The home panel

}  // namespace diorama
