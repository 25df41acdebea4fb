#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "entity/ability.h"
#include "features/zone/forward.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

// The light panel that hovers over the selected object of a zone: an arrow over it, the turn and
// put-away buttons while decorating, the own avatar's buttons and the seat of a free chair.

namespace diorama {

/// The panel's widgets, and the wire box round a selected furniture while decorating, which it
/// makes on first use and destroys with itself.
class PersonalZoneIndicatePanelView final
    : public AppPanelViewRef<PersonalZoneIndicatePanelRef, PersonalZoneIndicatePanel> {
public:
    static constexpr char kLineBoxPath[] =
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_room/default/prefab/LineBox.prefab";

    /// Made on first call; null when the template cannot be had.
    Ref<engine::Node> SelectionBox();
    /// The box if it has been made.
    const Ref<engine::Node>& ExistingSelectionBox() const { return selectionBox_; }
    void DestroySelectionBox();

private:
    void OnStart() override;
    void LateUpdate() override;
    void OnViewDestroy() override { DestroySelectionBox(); }

    Ref<engine::Node> selectionBox_;
    bool selectionBoxTried_ = false;
};

/// Decides which of its modules (arrow, avatar, furniture) are open for the selected object and
/// the zone's state, places them on the screen every frame, and carries out their buttons.
/// Arguments: 0 the selected object, 1 the zone, 2 optionally true for the DIY gift mode; with
/// fewer than two it opens with no target and places nothing. The zone's
/// PersonalZoneIndicateUIAbility opens and re-targets it.
class PersonalZoneIndicatePanel final : public AppPanel<PersonalZoneIndicatePanelView> {
public:
    static constexpr char kSitFailedToast[] = "使用失败，请重新进入空间";
    static constexpr char kTrackPage[] = "PageMyLounge";
    static constexpr char kTrackCard[] = "avatarAdjust_card";

    /// Takes a new target; nothing without an entity or a zone.
    void RefreshShowState(const Ref<CObject>& entity);
    /// Places the open modules over the target, or closes when an avatar target has gone.
    void SetModulePosition();

    bool IsOpenArrowModule() const { return isOpenArrowModule_; }
    bool IsOpenAvatarModule() const { return isOpenAvatarModule_; }
    bool IsOpenFurnitureModule() const { return isOpenFurnitureModule_; }
    const Ref<CObject>& Target() const;

    // The buttons
    void OnRotationFurniture();
    void OnRemoveFurniture();
    void OnSit();
    void OnDiy();
    void OnSwitchAnimation();
    void OnRotationAvatar();
    void OnOpenMotion();
    void OnOpenCloth();
    void OnAvatarInfo();

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnViewAwake() override;
    bool OnEscape() override;

    void OnZoneEvent(int evtId, const Args& args);
    void BindButtons(bool bind);

    void OpenArrowModule(bool open);
    void OpenFurnitureModule(bool open);
    void OpenAvatarModule(bool open);
    void SetFurnitureOutline(const Ref<CObject>& furniture, bool show) const;
    void PlaceSelectionBox(const Ref<CObject>& furniture);
    void HideSelectionBox();

    Task<> LoadAvatarInfo(Ref<CObject> avatar);

    Ref<CObject> Zone() const { return zoneCObject_.Lock(); }
    Ref<CObject> MyAvatar() const;
    bool IsEditState() const;
    /// The point's place in `space`, or far off the screen.
    Vector2 ScreenPlace(const Vector3& world, const Ref<engine::Node>& space) const;
    /// Stands the own avatar's buttons under her feet or, where they would cover a gift box or a
    /// control of the scene there or leave the screen, over her head; either way inside the safe
    /// area sideways. Where both would cover a control, they yield.
    void PlaceAvatarButtons(const Ref<engine::Node>& root, const Ref<engine::Node>& space);
    /// Sets the avatar's name beside her row of buttons, or back above it.
    void LayAvatarButtonsInLine(const Ref<engine::Node>& root, bool inLine);
    void Track(std::string_view action) const;

    Weak<CObject> zoneCObject_;
    /// Where the name and the row of the avatar's buttons stand in their own layout.
    std::optional<Vector2> chipHome_;
    std::optional<Vector2> rowHome_;
    /// Where the scene's own controls show, refilled by each placing.
    std::vector<Rect> sceneControls_;
    Weak<CObject> spaceCObject_;
    Ref<CObject> selectCObject_;
    Ref<CObject> avatarCObject_;
    Ref<CObject> furnitureCObject_;
    Ref<CObject> blockCObject_;
    std::string spaceId_;
    bool isOpenArrowModule_ = false;
    bool isOpenAvatarModule_ = false;
    bool isOpenFurnitureModule_ = false;
    bool canSetPosition_ = false;
    bool isDIYBubble_ = false;
    unsigned infoVersion_ = 0;
    bool buttonsBound_ = false;
};

/// On the zone: owns the indicate panel. The selection opens or re-targets it, and deselection, the
/// end of the edit and preview states and the gift screens close it.
class PersonalZoneIndicateUIAbility final : public CSOAbilityComponent {
public:
    void ShowPersonalZoneIndicateUI(const Ref<CObject>& selectCObject);
    /// The same, in the DIY gift mode.
    void ShowPersonalZoneDIYIndicateUI(const Ref<CObject>& selectCObject);
    void CloseIndicateUI();
    /// The panel calls it as it closes.
    void ClearIndicateUI() { ui_ = nullptr; }

    const Ref<PersonalZoneIndicatePanel>& UI() const { return ui_; }

private:
    void Show(const Ref<CObject>& selectCObject, bool diy);

    Ref<PersonalZoneIndicatePanel> ui_;
};

}  // namespace diorama
