#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// The buttons of an action sheet, as flags. The cancel button is there with or without its own.
enum class HandleType {
    Report = 1,
    Delete = 2,
    Change = 4,
    Cancle = 32,
    All = Report | Delete,
    Space = Delete | Change,
    ChangeAndCancel = Change | Cancle,
    SpaceAndCancel = Space | Cancle,
};

struct HandleCallbacks {
    Action<> reportCallback, deleteCallback, changeCallback, cancelCallBack;
};

class CSOCommonHandlePanelView final : public AppPanelViewRef<CSOCommonHandlePanelRef> {
public:
    void SetData(HandleType type, const HandleCallbacks& callbacks);

private:
    void OnStart() override;
    void OnViewDestroy() override { callbacks_ = {}; }

    void Connect(const Ref<engine::Button>& button, Action<> HandleCallbacks::* callback);

    HandleCallbacks callbacks_;
};

/// An action sheet. Its arguments are a HandleType and then an Action<>, or null, for each of:
///
///     All               delete, report
///     Space             delete, change
///     ChangeAndCancel   change, cancel
///     SpaceAndCancel    delete, change, cancel
///
/// With other flags, or fewer arguments, one callback is taken: for the first of delete, change and
/// report that is shown. Each runs after the sheet has closed. The back action calls none.
class CSOCommonHandlePanel final : public AppPanel<CSOCommonHandlePanelView> {
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    bool OnEscape() override;

    HandleType curType_{};
    HandleCallbacks callbacks_;
};

}  // namespace diorama
