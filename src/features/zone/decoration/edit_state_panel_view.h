#pragma once

#include <cstdint>
#include <string>

#include "base/task.h"
#include "bridge/business_track_helper.h"
#include "features/zone/forward.h"
#include "services/forward.h"
#include "services/menus/space_menu_tree.h"
#include "space/document/enter_edit_panel_params.h"
#include "space/document/space_enums.h"
#include "space/forward.h"
#include "widgets/bindings/decoration_bindings.h"
#include "widgets/lists/fade_in_out_scroll_bar.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class SpaceLoopItem;

/// The decoration panel's face: the three menu bars over a recycling grid of cards that pages in
/// from the server, the undo and redo buttons, the operate buttons over a selection, the colour
/// editor and full screen. What changes the room is the panel's; waits re-check the zone.
class PersonalZoneEditStatePanelView final
    : public AppPanelViewRef<PersonalZoneEditStatePanelRef, PersonalZoneEditStatePanel> {
public:
    Ref<SpaceMenuTree> uiMenu = New<SpaceMenuTree>();
    Weak<CObject> ZoneCso;
    Weak<CObject> SpaceCso;

    /// Loads the menus and the first page of cards, then builds the bars.
    Task<> RefreshMenu(Weak<CObject> zone, EnterEditPanelParams initParams);
    void RefreshAssetList();
    /// Loads a page of the selected menu when it needs one, at most once a frame.
    Task<> LoadAssetList();
    void RefreshRestoreBtn();
    void SetOperatePanelVisible(bool isShow, bool showEdit);
    void SelectFurniture();
    /// The action sheet of a sample room card.
    void ShowUseSpaceTip(const Ref<AssetUIItemInfo>& card);
    Ref<engine::RectTransform> GetDownArea() const { return viewRef ? viewRef->DownArea : nullptr; }
    void RegisterInUseMenuObserver();
    void UnRegisterInUseMenuObserver();

    bool IsFull() const { return isFull_; }
    ReloadType Reload() const { return reloadType_; }
    const Color& CurrentColor() const { return currentColor_; }
    const Color& OriginalColor() const { return originalColor_; }

    /// Toggles full screen.
    void BtnFullClick();
    void BtnColorShowClick();
    void BtnColorCloseClick();
    void OnClickReload();
    void OnClickBtnFullApply();
    /// A colour from the palette, applied to the room at once.
    void OnPaletteColor(engine::Color32 color);

private:
    void OnStart() override;
    void OnViewDestroy() override;
    void Update() override;
    void OnClickBack();
    void OnClickForward();
    bool Zone(Ref<CObject>& zone) const;

    void InitMenuBar1();
    void InitMenuBar2();
    void InitMenuBar3();
    void OnFirstMenuSelected(const Ref<SpaceMenu>& menu, int index);
    void OnSecondMenuSelected(const Ref<SpaceMenu>& menu, int index);
    void OnThirdMenuSelected(const Ref<SpaceMenu>& menu);
    void SetGridSize(const Ref<MenuTreeNode>& node);
    void RefreshLoopScrollSize();
    Task<> ScrollToBottomCallBack();
    void ProvideData(const Ref<engine::Node>& cell, int index);
    bool isSelect(const Ref<MenuTreeNode>& node) const;
    bool CheckWhiteListSelect() const;
    void RefreshItemSelectStatus();
    void AutoUseTopCard(EnterEditPanelParams& initParams);
    Task<> PlayEditAnimation();
    void OnInUseChanged(const Ref<CSODirtyComponent<>>& changed);

    void ShowColorBtn(bool isShow);
    bool RefreshMenuColor();
    void ShowColorEditorPanel(bool isShow);
    void SendEventUpdateColor(const Color& color);
    /// Closes the palette without keeping its colour: the object it was tried on gets
    /// `originalColor` back.
    void AbandonPaletteColor();

    Ref<CObject> cso_;
    ReloadType reloadType_ = ReloadType::None;
    bool isFirstLoadAssetListError_ = false;
    MenuType lastSelectFristMenu_ = MenuType::MenuTypeSoftDecoration;
    bool isFirstEnter_ = true;
    int lastFrameCount_ = -1;
    Weak<MenuTreeNode> lastSelectNode_;
    Ref<FadeInOutScrollBar> fadeInOutScrollBar_;
    Vector3 loopScrollRectPos_{0};
    Vector2 loopScrollRectSize_{0};
    std::string loadingAssetId_;
    Weak<SpaceLoopItem> backGroundItem_;
    std::uint32_t loadAssetListVersion_ = 0;
    bool isFull_ = false;
    Vector2 colorPanelSize_{0};
    Vector2 colorEditorPanelSize_{0};
    /// The colour pair of the colour editor, channels 0..1: the colour being edited and the one an
    /// abandoned edit returns to.
    Color currentColor_{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
    Color originalColor_{229 / 255.0f, 229 / 255.0f, 229 / 255.0f, 1};
    std::string space_object_id_;
    MenuType lastColorMenuType_{};
    /// The object whose colour is on trial; an abandoned edit goes back on it.
    Weak<CObject> colorTarget_;
    bool paletteOpen_ = false;
};

}  // namespace diorama
