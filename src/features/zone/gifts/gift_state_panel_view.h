#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "services/assets/asset_loading.h"
#include "services/menus/space_menu_tree.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/gift_bindings.h"
#include "widgets/lists/fade_in_out_scroll_bar.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class PersonalZoneGiftMenuTextItem;

/// The gift shop's sheet: the owner's name plate coloured by the room's theme, the catalogue's
/// first-level menus as tabs, a recycling grid of the selected menu's cards that pages on as it
/// is scrolled to its end, the balance, the gift words and the full-screen toggle. Only the cells
/// in view are bound, and at most one card page is asked for a frame.
class PersonalZoneGiftStatePanelView final
    : public AppPanelViewRef<PersonalZoneGiftStatePanelRef, PersonalZoneGiftStatePanel> {
public:
    static constexpr float kSideMargins = 48;  ///< Both edges of the grid together.
    static constexpr float kCellSpacing = 24;  ///< Between the four cells of a row, together.
    static constexpr float kCellAspect = 1.2727273f;
    /// The grid's height with the gift-words row under it, and without it.
    static constexpr float kGridHeightWithWords = 316;
    static constexpr float kGridHeightWithoutWords = 436;
    static constexpr float kFullScreenDrop = -800;
    static constexpr float kFullScreenSeconds = 0.35f;
    static constexpr float kFullButtonLift = 108;
    static constexpr float kHeaderRadius = 0.45f;  ///< Of the header's shorter side.
    /// A menu holding this many cards is not asked again when its tab is switched on.
    static constexpr int kEnoughCards = 3;

    /// Whole coins as the balance shows them: "9999", from 10,000,000 on "1234.57w".
    static std::string FormatPrice(std::int64_t coins);
    /// The size of a cell on a canvas that wide: four a row.
    static Vector2 CellSize(float canvasWidth);

    /// The asset id of the chosen card; nothing until one is chosen.
    std::optional<std::string> currentSelectId;
    /// The level at and below which cards are open.
    int intimacyLevel = 99;

    /// Loads the menus and the first page of the selected one, for the zone.
    Task<> RefreshMenu(Ref<CObject> zone);
    void SetWalletInfo(const WalletModel& wallet);
    /// Shows the words; empty words leave those shown.
    void UpdateGiftMessage(const std::string& text);
    /// Shows the rotate button while a DIY prop that turns about its up axis is previewed.
    void RefreshBtn();
    void RefreshAssetList();
    void SetEffectInputView(bool show);

    const Ref<SpaceMenuTree>& Menu() const { return uiMenu_; }
    ReloadType GetReloadType() const { return reloadType_; }
    bool IsFull() const { return isFull_; }
    std::uint32_t LoadAssetListVersion() const { return loadAssetListVersion_; }
    const std::vector<Ref<PersonalZoneGiftMenuTextItem>>& MenuBar() const { return menuBar1List_; }

private:
    void OnStart() override;
    void Update() override;
    void OnViewDestroy() override;

    Task<> LoadHeader(std::string spaceId);
    Task<> RefreshTheme();
    void FitHeader() const;
    void InitMenuBar1();
    void OnTabSelected(const Ref<MenuTreeNode>& menu);
    void SetLineActive(bool effect) const;
    Task<> LoadAssetList();
    Task<> ScrollToBottomCallBack();
    void ProvideData(const Ref<engine::Node>& cell, int index);
    void OnReload();
    void BtnFullClick();
    void OnCloseBtnClick() const;
    void OnPayBtnClick() const;
    void OnSendBtnClick() const;
    void OnInputBtnClick() const;
    void OnRotationBtnClick() const;

    Ref<SpaceMenuTree> uiMenu_ = New<SpaceMenuTree>();
    ReloadType reloadType_ = ReloadType::None;
    bool isFirstLoadAssetListError_ = false;
    Ref<FadeInOutScrollBar> fadeInOutScrollBar_;
    Ref<MenuTreeNode> lastSelectNode_;
    Weak<CObject> cso_;
    int lastFrameCount_ = -1;
    bool isFull_ = false;
    Ref<AssetHandle> imgIconImageResource_;
    bool destoryed_ = false;
    std::vector<Ref<PersonalZoneGiftMenuTextItem>> menuBar1List_;
    std::uint32_t loadAssetListVersion_ = 0;
};

}  // namespace diorama
