#pragma once

#include <cstdint>
#include <string>

#include "base/task.h"
#include "services/menus/space_menu_tree.h"
#include "space/document/enter_edit_panel_params.h"
#include "widgets/bindings/decoration_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class PersonalZoneEditStatePanel;
struct SpaceBgmModel;

/// The decoration panel's face: the undo and redo buttons, the operate buttons over a selection and
/// the menu tree that lists the catalogue's cards. What changes the room is the panel's.
class PersonalZoneEditStatePanelView final
    : public AppPanelViewRef<PersonalZoneEditStatePanelRef, PersonalZoneEditStatePanel> {
public:
    Ref<SpaceMenuTree> uiMenu = New<SpaceMenuTree>();
    Weak<CObject> ZoneCso;
    Weak<CObject> SpaceCso;

    /// Loads the menus and the first page of cards.
    Task<> RefreshMenu(Weak<CObject> zone, EnterEditPanelParams initParams);
    void RefreshRestoreBtn();
    void SetOperatePanelVisible(bool isShow, bool showEdit);
    void SelectFurniture();
    /// The action sheet of a sample room card.
    void ShowUseSpaceTip(const Ref<AssetUIItemInfo>& card);
    void RefreshAssetList();

private:
    void OnStart() override;
    void OnViewDestroy() override;
    void OnClickBack();
    void OnClickForward();
    bool Zone(Ref<CObject>& zone) const;

    /// The colour pair of the colour editor. Channels 0..1; the colour that an edit returns to.
    Color currentColor{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
    Color originalColor{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
    /// The object whose colour is on trial; an abandoned edit goes back on it.
    Weak<CObject> colorTarget_;
    bool paletteOpen_ = false;
};

/// The owner's decoration panel: what a catalogue card does, done, discard, reset, undo snapshots,
/// turning and removing the selection. Arguments: 0 the zone, 1 the EnterEditPanelParams.
class PersonalZoneEditStatePanel final : public AppPanel<PersonalZoneEditStatePanelView> {
public:
    Weak<CObject> zoneCso;
    Weak<CObject> spaceCso;
    Ref<SpaceBgmModel> tempBgm;  ///< The music on trial, or none.
    bool OnDataSync = false;     ///< A save started by done is in flight.
    EnterEditPanelParams initParams;
    std::int64_t firstMenuStayTime = 0;  ///< Unix milliseconds.
    std::string lastUseTemplateType;
    std::string lastUseTemplateId;

    static constexpr float kDoneSeconds = 5;

    void RefreshMenu();
    void SaveZoneData();
    void OnClickReturn();
    Task<> OnClickDone();
    void ResetToDefault();
    void ClickRotate();
    void ClickReplace();
    void OnFullScreen(bool isTop);
    void UIEditSwitchHard(int menuType);
    bool CheckHasAssetIdInSpace(const Ref<AssetUIItemInfo>& card) const;
    bool CheckBgmSelected(std::string_view assetId) const;
    Task<> OnClickItem(Ref<MenuTreeNode> node);
    /// Applies a sample room; `callback` hears whether it was applied.
    Task<> UseSample(std::string sampleId, bool isUserSpace, Action<bool> callback);
    Task<> UseSample(std::string sampleId, bool isUserSpace);
    Task<bool> SetItemNew(std::string assetId);
    void LogicFurnitureAdd(const std::string& assetId, const Ref<AssetUIItemInfo>& card);
    bool AddFurniture(const std::string& assetId, const Ref<AssetUIItemInfo>& card);

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnViewStart() override;
    void OnViewDestroy() override;
    bool OnEscape() override;
    void OnRecive(int id, const Args& args);
    Task<> ConfirmedReset();
    Task<> SaveSample(Ref<MenuTreeNode> sampleMenu);
    void ClickItemTrack(const std::string& assetId) const;
    Ref<CObject> Zone() const { return zoneCso.Lock(); }
    Ref<CObject> Room() const { return spaceCso.Lock(); }
};

}  // namespace diorama
