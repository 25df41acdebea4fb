#pragma once

#include "entity/component.h"
#include "entity/ui/panel.h"
#include "widgets/bindings/view_binding.h"

namespace diorama {

/// A panel whose view is the template "Assets/Arts/Export/UI/<its class>". Opening it throws if
/// that cannot be loaded.
class AppBasePanel : public CSOPanel {
protected:
    void LoadView() override;
    void DestroyView() override;

    Ref<engine::Node> viewGObj;
};

/// Such a panel, with the class of its view.
template <class ViewClass>
class AppPanel : public AppBasePanel {
public:
    /// Calls `act(const Ref<ViewClass>&)` if there is a view.
    template <class F>
    void CallMyView(F act) const {
        CallView<ViewClass>(std::move(act));
    }
};

/// The base of all views. Its destruction ends the waits that are attached to it, whatever the
/// hooks of a subclass do.
class AppBasePanelView : public CSOPanelView {
public:
    /// A fresh source if the last was cancelled; but that of a destroyed view stays cancelled.
    const CancellationSource& CancelTokenResource();
    bool IsCanceled() const { return cts_.IsCancellationRequested(); }

    /// Waits for `task` only as long as the view lives. On its destruction the caller resumes with
    /// the default result, so it asks `IsCanceled()` before it goes on.
    template <class T>
    Task<T> AttachTaskToView(Task<T> task) {
        return UntilCanceled(std::move(task), CancelTokenResource().Token());
    }

protected:
    /// A view outlives its panel's closing by the rest of the frame, and may be tapped meanwhile.
    bool PanelHasClosed() const {
        return !Panel() || Panel()->PanelStatus() == CSOPanelStatus::Close;
    }

    void CleanUpView() override { cts_.Cancel(); }

private:
    CancellationSource cts_;
};

/// A view whose widgets are in the binding `T`, from before OnAwake on.
template <class T, class PanelClass = CSOPanel>
class AppPanelViewRef : public AppBasePanelView {
public:
    Ref<T> viewRef;

    /// Null unless the view belongs to a panel of that class.
    Ref<PanelClass> MyPanel() const { return Panel().template As<PanelClass>(); }

    auto& ViewModel() const { return viewRef->GetBindViewModel(); }

private:
    void SetUpView() final { viewRef = ViewBinding::To<T>(GetNode()); }

    void CleanUpView() final {
        AppBasePanelView::CleanUpView();
        if (viewRef) viewRef->Dispose();
    }
};

}  // namespace diorama
