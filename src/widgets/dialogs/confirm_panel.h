#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class CSOCommonConfirmPanelView final : public AppPanelViewRef<CSOCommonConfirmPanelRef> {
public:
    /// Throws if there is no argument, or one is of the wrong kind.
    void SetData(const Args& args);

private:
    void OnStart() override;
    void OnViewDestroy() override { confireCallback_ = cancelCallback_ = chaCallBack_ = nullptr; }

    void ChaBtnClick() { Dismiss(chaCallBack_ ? chaCallBack_ : cancelCallback_); }
    void CancelBtnClick() { Dismiss(cancelCallback_); }
    void ConfirmBtnClick();
    void Dismiss(Action<> callback);

    Action<> confireCallback_, cancelCallback_, chaCallBack_;
};

/// A question, in front of all other panels. Its arguments, of which any may be null and all but
/// the first may be left off:
///
///     0  the message
///     1  Action<> for the confirm button; it runs at the end of the frame, the dialog gone
///     2  Action<> for the cancel button; it runs before the dialog closes
///     3  the confirm button's text
///     4  the cancel button's text
///     5  Action<> for the cross, which otherwise cancels
///     6  a second line: a text, a number or a flag
///
/// The back action closes it and calls nothing.
class CSOCommonConfirmPanel final : public AppPanel<CSOCommonConfirmPanelView> {
    void OnOpen(const Args& args) override { args_ = args; }
    void OnViewStart() override;
    bool OnEscape() override;

    Args args_;
};

}  // namespace diorama
