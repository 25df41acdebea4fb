/*
 * Blocks a zone until the app or its assets are updated. The panel keeps the zone and the flag
 * from OnOpen and passes them to the view once that starts. Each frame it asks the zone whether it
 * wants the half or the full layout, and the view stays last among its siblings. The OK buttons of
 * both layouts share one handler, which the flag steers.
 */
#include "widgets/dialogs/update_resource_panel.h"

#include "entity/cobject.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

Ref<IUpdatePanelZone> ZoneOf(const Ref<CObject>& zone) {
    // Null for a zone that is gone or has no such ability, so callers test one result. The zone is
    // held weakly and may go while the panel is open.
    return zone && !zone->Destroyed() ? zone->GetAbilityByBaseClass<IUpdatePanelZone>() : nullptr;
}

}  // namespace

REGISTER_TYPE(CSOUpdateResourcePanelView);

void CSOUpdateResourcePanelView::SetData(const Ref<CObject>& zone, bool isResourceUpdate) {
    zoneCso_ = zone;
    isResourceUpdate_ = isResourceUpdate;
    RefreshText();
}

void CSOUpdateResourcePanelView::ShowFullOrHalfPanel(bool isFull) const {
    viewRef->Top->SetActive(!isFull);
    viewRef->Middle->SetActive(isFull);
    if (viewRef->ReturnBtn) viewRef->ReturnBtn->GetNode()->SetActive(isFull);
}

void CSOUpdateResourcePanelView::RefreshText() const {
    const char* button = isResourceUpdate_ ? "更新并重启" : "点击更新";
    const char* message = isResourceUpdate_ ? "更新资源以查看空间" : "更新版本以查看空间";
    // Both layouts get the texts, so switching between them needs no refresh.
    viewRef->TopButtonText->SetText(button);
    viewRef->ButtonText->SetText(button);
    viewRef->TopBanedText->SetText(message);
    viewRef->BanedText->SetText(message);
}

void CSOUpdateResourcePanelView::OnStart() {
    if (viewRef->ReturnBtn) {
        viewRef->ReturnBtn->onClick += {this, &CSOUpdateResourcePanelView::OnReturnBtnClick};
    }
    viewRef->TopOkButton->onClick += {this, &CSOUpdateResourcePanelView::OkBtnClick};
    viewRef->MidOkButton->onClick += {this, &CSOUpdateResourcePanelView::OkBtnClick};
}

// The zone goes on opening its own panels, which must stay behind this one.
void CSOUpdateResourcePanelView::Update() {
    const Ref<engine::Node> parent = GetNode()->Parent();
    if (parent && parent->Children().back() != GetNode()) GetNode()->SetAsLastSibling();
}

// The restart follows even if the refresh fails or the panel has closed meanwhile.
Task<> CSOUpdateResourcePanelView::OkBtnClick() const {
    if (!isResourceUpdate_) co_return MyApp::NAOperationAbility()->OpenMarket();
    co_await AppBootstrapPipeline::UpdateRemoteStrapInfo2Save();
    MyApp::NAOperationAbility()->RestartApp();
}

void CSOUpdateResourcePanelView::OnReturnBtnClick() const {
    if (const auto zone = ZoneOf(zoneCso_)) zone->OnUpdatePanelReturn();
    // The zone's handler may have closed this panel already.
    if (!PanelHasClosed()) Panel()->Close();
}

void CSOUpdateResourcePanel::SetPanelStyle(bool isHalf) {
    CallMyView([&](const auto& view) {
        // Recorded only when a view is there to take the style; otherwise OnUpdate would see no
        // difference and never apply it.
        isHalf_ = isHalf;
        view->SetPanelStyle(isHalf);
    });
}

void CSOUpdateResourcePanel::OnOpen(const Args&) {
    zoneCso_ = GetArg<Ref<CObject>>(0);
    isResourceUpdate_ = GetArg<bool>(1);
}

void CSOUpdateResourcePanel::OnViewStart() {
    CallMyView([&](const auto& view) { view->SetData(zoneCso_, isResourceUpdate_); });
}

void CSOUpdateResourcePanel::OnUpdate() {
    const auto zone = ZoneOf(zoneCso_);
    // Nothing is applied while the two agree. As isHalf_ starts false, a zone that wants the full
    // layout from the start relies on the opener's call to SetPanelStyle.
    if (zone && zone->WantsHalfUpdatePanel() != isHalf_) SetPanelStyle(!isHalf_);
}

}  // namespace diorama
