#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "features/zone/forward.h"
#include "features/zone/posing/bag_asset_use.h"
#include "kit/object_pools.h"
#include "services/assets/asset_loading.h"
#include "services/menus/space_menu_tree.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/lists/fade_in_out_scroll_bar.h"
#include "widgets/panels/app_panel.h"
#include "widgets/panels/item_view.h"

// The picker in which the owner chooses an action for the own avatar in the room on screen: a
// status, an emotion, a posture, a dance or a prop from the bag. Two tab rows of menus stand over
// a recycling grid of cards that loads page by page; a tapped card is applied at once.

namespace diorama {

/// A tab of the first row: a menu with a checked and an unchecked icon.
class SpaceContainerFirstLevelItem final : public UIItemViewRef<SpaceContainerFirstLevelItemRef> {
public:
    using Selected = std::function<void(const Ref<SpaceMenu>&, int)>;

    void SetData(Ref<SpaceMenu> menu, Selected callback, int index);
    const Ref<engine::Toggle>& Toggle() const { return viewRef->Toggle; }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnToggle(bool isOn);
    void SetImage();

    Ref<SpaceMenu> menu_;
    Selected callback_;
    int index_ = 0;
    bool lastIsOn_ = false;
    std::string checkedUrl_;
    std::string uncheckedUrl_;
    Ref<AssetHandle> onHandle_;
    Ref<AssetHandle> offHandle_;
    Ref<engine::Sprite> onPlaceholder_;
    Ref<engine::Sprite> offPlaceholder_;
};

/// A tab of the second row: the menu's name, or its icons when it has none.
class SpaceContainerSecondLevelItem final : public UIItemViewRef<SpaceContainerSecondLevelItemRef> {
public:
    using Selected = std::function<void(const Ref<SpaceMenu>&)>;

    /// An image tab's width; a text tab is as wide as its text, less the padding.
    static constexpr float kImageTabWidth = 72;
    static constexpr float kTextTabPadding = 32;
    static constexpr float kTextSize = 25;

    void SetData(Ref<SpaceMenu> menu, Selected callback);
    const Ref<engine::Toggle>& Toggle() const { return viewRef->Toggle; }
    bool IsTextTab() const { return isTextTab_; }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnToggle(bool isOn);
    void SetWidth(float width) const;

    Ref<SpaceMenu> menu_;
    Selected callback_;
    bool lastIsOn_ = false;
    bool isTextTab_ = false;
    Ref<AssetHandle> onHandle_;
    Ref<AssetHandle> offHandle_;
};

/// A card of the grid. Recycled: each SetData shows another card, and a thumbnail that arrives for
/// an earlier one is dropped.
class SpaceContainerLoopItem final : public UIItemViewRef<SpaceContainerLoopItemRef> {
public:
    using Clicked = std::function<void(const Ref<StatusAssetUIItemInfo>&, int,
                                       const Ref<SpaceContainerLoopItem>&)>;

    int Index = 0;

    void SetData(Ref<StatusAssetUIItemInfo> card, Clicked callback, bool isSelected,
                 bool isShowName);
    void SetSelected(bool selected) const;
    const Ref<StatusAssetUIItemInfo>& Card() const { return card_; }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnClick();
    Task<> LoadThumb(std::string url);
    void ClearIcon();

    Ref<StatusAssetUIItemInfo> card_;
    Clicked callback_;
    std::string thumbPath_;
    Ref<AssetHandle> handle_;
    bool destroyed_ = false;
};

/// The picker's widgets and flow: the menu tree and its pages, the tab rows, the grid, and the
/// queue of taps that waits while an apply runs. Only the newest queued tap is applied next.
class CSOSpacePostStatusPanelView final
    : public AppPanelViewRef<CSOSpacePostStatusPanelRef, CSOSpacePostStatusPanel> {
public:
    /// One queued tap; pooled.
    class DirectiveInfo final : public Object, public IPoolable {
    public:
        std::string AssetID;
        Ref<SpaceContainerLoopItem> Item;

        void OnBeforePush2Pool() override {
            AssetID.clear();
            Item = nullptr;
        }
    };

    static constexpr float paddingWidth = 32;
    static constexpr float spacingWidth = 24;
    static constexpr float screenUIWidth = 750;
    static constexpr int column = 4;
    /// The grid's height without the second row, and with it.
    static constexpr float kGridHeightOneRow = 718;
    static constexpr float kGridHeightTwoRows = 662;
    /// A tap this long after the last apply began or ended forgets the taps queued before it.
    static constexpr double kQueueForgetSeconds = 3;

    /// The side of a square card.
    static constexpr float CellSide() {
        return (screenUIWidth - 2 * paddingWidth - spacingWidth * (column - 1)) / column;
    }

    /// Arguments: the room, the zone and the panel.
    void SetData(const Ref<CObject>& room, const Ref<CObject>& zone,
                 const Ref<CSOSpacePostStatusPanel>& panel);

    const Ref<SpaceStatusMenuTree>& Menu() const { return uiMenu_; }
    const std::string& CurrentAssetId() const { return currentAssetId_; }
    int QueueSize() const { return static_cast<int>(directives_.size()); }

    /// A tap on a card, once the card's version has been checked.
    Task<> OnClickItem(std::string assetId, Ref<SpaceContainerLoopItem> cell);
    void LoadStatusAssetCallBack(bool isSuccess, const std::string& assetId);
    void SetSecondMenuHidden(bool hide);

private:
    void OnStart() override;
    void Update() override;
    void OnViewDestroy() override;

    void InitMenu();
    Task<> RefreshMenu();
    void InitMenuBar1();
    void InitMenuBar2();
    void RefreshAssetList();
    Task<> LoadAssetList();
    Task<> ScrollToBottomCallBack();
    void ProvideData(const Ref<engine::Node>& cell, int index);
    Task<> SetStatusAsset(std::string assetId, Ref<SpaceContainerLoopItem> cell);
    void ShowShoppingCart(const Ref<SpaceContainerLoopItem>& cell) const;
    void ClearDirectives();
    void RefreshRotationBtn() const;
    void OnRotation() const;
    void OnChange() const;
    void OnCloseClicked() const;

    Ref<CObject> MyAvatar() const;
    Ref<MenuTreeNode> SelectedMenuOfLevel(int level) const;
    void TrackView() const;

    Weak<CObject> room_;
    Weak<CObject> zone_;
    Weak<CSOSpacePostStatusPanel> panel_;
    std::string imp_id_;
    std::string imp_details_;
    std::string loungeId_;
    Ref<SpaceStatusMenuTree> uiMenu_ = New<SpaceStatusMenuTree>();
    Ref<MenuTreeNode> lastSelectTreeNode_;
    std::vector<Ref<DirectiveInfo>> directives_;
    double directiveTimer_ = 0;
    std::string currentAssetId_;
    Ref<SpaceContainerLoopItem> currentAssetItem_;
    int lastFrameCount_ = -1;
    Ref<FadeInOutScrollBar> scrollBar_;
};

/// Over the room, while the zone camera stands in its post state. Arguments: 0 the room, 1 the
/// zone. At most 21 applies are counted at a time, and one is forgiven every 0.9 s.
class CSOSpacePostStatusPanel final : public AppPanel<CSOSpacePostStatusPanelView> {
public:
    static constexpr int kMaxProcessTimes = 20;
    static constexpr float kProcessTimesDropSeconds = 0.9f;
    static constexpr char kTooFastToast[] = "点慢一点";

    using Applied = std::function<void(bool, const std::string&)>;

    /// Hands the asset to the room's sync ability, which calls back (true, asset id) once it has
    /// applied and sent it; too many at once give the toast and (false, "").
    void PostStatusMenuSelected(const std::string& assetId, Applied callBack);
    /// The panel update's throttle: a counted request is forgiven every 0.9 s of frames.
    void ProcessTimesCircle(float deltaSeconds);

    int ProcessTimes() const { return processTimes_; }
    const std::optional<PrepareMotion>& LastMotion() const { return lastMotion_; }
    Ref<CObject> Room() const { return spaceCsObject_.Lock(); }
    Ref<CObject> Zone() const { return zoneCObject_.Lock(); }

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnUpdate() override;
    bool OnEscape() override;
    void OnClose() override;

    Weak<CObject> zoneCObject_;
    Weak<CObject> spaceCsObject_;
    std::optional<PrepareMotion> lastMotion_;
    int processTimes_ = 0;
    float timesDuration_ = 0;
};

}  // namespace diorama
