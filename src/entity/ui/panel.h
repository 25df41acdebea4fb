#pragma once

#include <optional>
#include <string>

#include "base/any.h"
#include "entity/ui/panel_view.h"

namespace diorama {

class CSOUI;

enum class CSOPanelStatus { Open, Pause, Close };

/// A screen on the panel stack, made by CSOUI::Open. A failure in one of the `On` hooks is logged,
/// and the step that called it goes on.
class CSOPanel : public Object {
public:
    std::optional<std::string> Alias;

    /// The name of its class, which is also that of its view's template.
    const std::string& PanelName() const { return Type().Name(); }
    CSOPanelStatus PanelStatus() const { return status_; }

    /// Closes it and resumes the panel below. Closing it again runs its hooks again.
    void Close();
    /// Whether it was closed through its own Close.
    bool IsClosed() const { return isClosed_; }

    /// Null before the view arrives and after it is destroyed.
    template <class T = CSOPanelView>
    Ref<T> View() const {
        return view_ ? view_.Lock().template As<T>() : nullptr;
    }

    /// Calls `act` with the view as a `T`, if there is a view.
    template <class T = CSOPanelView, class F>
    void CallView(F act) const {
        if (view_) act(View<T>());
    }

    /// A view that has not arrived yet will start that way.
    void ShowView() { SetViewHidden(false); }
    void HideView() { SetViewHidden(true); }
    bool ViewHidden() const { return viewHidden_; }

    /// An argument of CSOUI::Open. Throws unless it is there and is a `T`.
    template <class T>
    T GetArg(int i) const {
        return Arg(i).template Get<T>();
    }

protected:
    /// The stack that opened it.
    Weak<CSOUI> csoui;

    /// Opening runs OnOpen, LoadView and OnResume, and only then puts the panel on the stack.
    virtual void OnOpen(const Args& /*args*/) {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnClose() {}
    virtual void OnViewAwake() {}
    virtual void OnViewStart() {}
    virtual void OnViewDestroy() {}
    /// Every frame, paused or not.
    virtual void OnUpdate() {}
    /// The back action, for the top panel. Tells whether it was consumed.
    virtual bool OnEscape() { return false; }

    /// Obtains the view's root, now or later, and hands it to OnViewLoaded.
    virtual void LoadView() {}
    /// An override destroys the view's node, calls OnCloseAnimFinish, and then calls this.
    virtual void DestroyView();

    /// Binds the view, or has it destroyed if the panel has closed meanwhile. Throws if the node
    /// has no CSOPanelView.
    void OnViewLoaded(const Ref<engine::Node>& root);
    void OnCloseAnimFinish() const;

private:
    friend class CSOPanelView;
    friend class CSOUI;

    const Any& Arg(int i) const;
    void SetViewHidden(bool hidden);
    bool WantsMask() const;

    void InnerOpen(Args args);
    void InnerPause();
    void InnerResume();
    void InnerClose();

    Args args_;
    Weak<CSOPanelView> view_;
    Weak<CSOUIDetail> uiDetail_;
    CSOPanelStatus status_ = CSOPanelStatus::Open;
    bool viewHidden_ = false;
    bool isClosed_ = false;
    bool closing_ = false;
};

}  // namespace diorama
