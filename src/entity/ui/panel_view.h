#pragma once

#include "base/record.h"
#include "engine/scene/behaviour.h"

namespace diorama {

class CSOPanel;

/// The behaviour on the root of a panel's view. A failure in a hook is logged.
class CSOPanelView : public engine::Behaviour {
public:
    /// Null until the view is bound, and after its destruction.
    const Ref<CSOPanel>& Panel() const { return panel_; }

protected:
    /// When it is bound, before the panel's OnViewAwake.
    virtual void OnAwake() {}
    /// In its first active frame, before the panel's OnViewStart.
    virtual void OnStart() {}
    /// After the panel's OnViewDestroy.
    virtual void OnViewDestroy() {}

private:
    friend class CSOPanel;

    /// For a base class, whose work must not depend on what a subclass's hooks call: the first runs
    /// before OnAwake, and the second after OnViewDestroy.
    virtual void SetUpView() {}
    virtual void CleanUpView() {}

    void SetPanel(const Ref<CSOPanel>& panel);
    void Start() final;
    void OnDestroy() final;

    Ref<CSOPanel> panel_;  // Owning, since the view hears of its end after the stack has let go.
};

/// Optional, on the root of a panel's view.
class CSOUIDetail final : public engine::Component {
public:
    bool HasBgMask = true;  ///< Whether the stack's dimming mask goes under the view.

    FIELDS(HasBgMask)
};

}  // namespace diorama
