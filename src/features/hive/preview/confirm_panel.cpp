/*
 * Shows a one-button notice whose contents arrive as loosely typed open arguments. The panel
 * stores them in a model and two actions, and its view then fills itself from that model, so
 * OnOpen has to run before OnViewStart. Clicks travel back from the view to the panel, where both
 * the button and the cross end in Close.
 */
#include "features/hive/preview/confirm_panel.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"
#include "engine/scene/waits.h"
#include "services/assets/asset_loading.h"

namespace diorama {
namespace {

/// The argument when it is a `T`; anything else, or nothing, counts as none.
template <class T>
T Optional(const Args& args, int index) {
    // A short list is normal: the bookmark notice passes five values, so index 5 gives an empty
    // Action and OnClose then has nothing to run.
    if (index >= std::ssize(args) || !args[static_cast<std::size_t>(index)].Is<T>()) return T();
    return args.Get<T>(index);
}

}  // namespace

REGISTER_TYPE(CSOHiveConfirmPanelView);

void CSOHiveConfirmPanelView::OnStart() {
    viewRef->Button->onClick += {this, &CSOHiveConfirmPanelView::OnButtonClick};
    viewRef->Close->onClick += {this, &CSOHiveConfirmPanelView::OnCloseClick};
}

void CSOHiveConfirmPanelView::OnButtonClick() {
    if (PanelHasClosed()) return;
    if (const auto panel = MyPanel()) panel->Submit();
}

void CSOHiveConfirmPanelView::OnCloseClick() {
    if (PanelHasClosed()) return;
    if (const auto panel = MyPanel()) panel->Close();
}

Task<> CSOHiveConfirmPanelView::SetData() {
    const auto panel = MyPanel();
    if (!panel) co_return;
    const CSOHiveConfirmPanel::Model model = panel->GetModel();
    // The notice shows whole or not at all: unseen, and untouchable, until its picture has come
    // and its body is laid out.
    const auto veil = GetNode()->GetOrAddComponent<engine::CanvasGroup>();
    veil->alpha = 0;
    viewRef->Title->SetText(model.title);
    viewRef->ContentText->SetText(model.content);
    viewRef->ButtonText->SetText(model.buttonText);
    if (!model.imgUrl.empty()) {
        if (const auto handle = LoadAssetAsyncEx<engine::Sprite>(model.imgUrl)) {
            co_await AttachTaskToView(handle->GetTask());
            // The view may have gone during the wait, so this check has to come before viewRef is
            // used again.
            if (IsCanceled()) co_return;
            // A failed load keeps the Image's sprite as it was, and the notice still goes on to
            // show.
            if (handle->Succeeded()) {
                viewRef->Image->SetSprite(handle->GetSprite(viewRef->Image->GetNode()));
            }
        }
    }
    // The texts may have changed the body's size.
    co_await AttachTaskToView(engine::NextFrame());
    if (IsCanceled() || !viewRef) co_return;
    engine::RebuildLayout(*viewRef->Body);
    veil->alpha = 1;
}

void CSOHiveConfirmPanel::OnOpen(const Args& args) {
    model_.title = Optional<std::string>(args, 0);
    model_.content = Optional<std::string>(args, 1);
    model_.buttonText = Optional<std::string>(args, 2);
    model_.imgUrl = Optional<std::string>(args, 3);
    onSubmit_ = Optional<Action<>>(args, 4);
    panelClose_ = Optional<Action<>>(args, 5);
}

void CSOHiveConfirmPanel::OnViewStart() {
    CallMyView([](const auto& view) { view->SetData(); });
}

void CSOHiveConfirmPanel::Submit() {
    // The action runs before closing, so for the hive notice ShowNaUI comes ahead of ClearNewTip.
    if (onSubmit_) onSubmit_();
    Close();
}

void CSOHiveConfirmPanel::OnClose() {
    // The member is emptied before the call, so a repeated or re-entered OnClose cannot run the
    // action twice.
    if (const auto close = std::exchange(panelClose_, nullptr)) close();
}

}  // namespace diorama
