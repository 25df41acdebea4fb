#pragma once

#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// What the update panel asks of the zone that it blocks. One of the zone's abilities implements
/// it.
class IUpdatePanelZone {
public:
    /// Asked every frame: whether the zone is in its half-screen view, and not giving a gift.
    virtual bool WantsHalfUpdatePanel() const = 0;

    /// Does what the return button of the panel underneath would: that of the preview panel if it
    /// is open, else of the special-state panel, else of the gift panel.
    virtual void OnUpdatePanelReturn() = 0;

protected:
    ~IUpdatePanelZone() = default;
};

class CSOUpdateResourcePanelView final : public AppPanelViewRef<CSOUpdateResourcePanelRef> {
public:
    void SetData(const Ref<CObject>& zone, bool isResourceUpdate);
    void SetPanelStyle(bool isHalf) const { ShowFullOrHalfPanel(!isHalf); }
    void ShowFullOrHalfPanel(bool isFull) const;
    void RefreshText() const;

private:
    void OnStart() override;
    void Update() override;

    Task<> OkBtnClick() const;
    void OnReturnBtnClick() const;

    Weak<CObject> zoneCso_;
    bool isResourceUpdate_ = true;
};

/// Covers a zone that this installation cannot show. Its arguments are the zone's entity and a
/// flag: true if newer assets will do, which its button fetches before it restarts the app, and
/// false if the app itself is too old, in which case the button opens the app market.
class CSOUpdateResourcePanel final : public AppPanel<CSOUpdateResourcePanelView> {
public:
    /// For the opener to call at once. From then on the panel follows its zone.
    void SetPanelStyle(bool isHalf);

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnUpdate() override;

    Weak<CObject> zoneCso_;
    bool isResourceUpdate_ = false;
    bool isHalf_ = false;
};

}  // namespace diorama
