#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/task.h"
#include "services/assets/asset_loading.h"
#include "services/cards/space_cards.h"
#include "services/menus/menu_tree_node.h"
#include "widgets/bindings/gift_bindings.h"
#include "widgets/panels/item_view.h"

// The cells of the gift shop: a card of the grid and a tab of the menus.

namespace diorama {

class PersonalZoneGiftStatePanelView;

/// A gift card of the shop's grid: its thumbnail, name and price, the lock of a card that the
/// relationship has not reached yet, the selected mark and the not-supported mark. Recycled: each
/// SetData shows another card, and a thumbnail that arrives for an earlier one is dropped.
class SpaceGiftItem final : public UIItemViewRef<SpaceGiftItemRef> {
public:
    using Clicked = std::function<void(const Ref<AssetUIItemInfo>&, int)>;

    static constexpr char kLockedToast[] = "别着急，关系还没到，再多聊会儿";
    static constexpr char kCoinName[] = " 榴豆";
    static constexpr float kLockedAlpha = 0.4f;
    static constexpr float kHideSeconds = 0.3f;

    /// A price in ten-thousandths of a coin as the card shows it: "1 榴豆", "5.5 榴豆", "0.1 榴豆".
    static std::string PriceText(std::int64_t units);

    int Index = 0;

    /// Shows the card, or with null shrinks the cell away. A card above `level` is locked.
    void SetData(Ref<AssetUIItemInfo> card, int level, Clicked callback, bool selected);

    const Ref<AssetUIItemInfo>& ItemData() const { return itemData_; }
    bool IsLock() const { return isLock_; }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnBtnClick();
    Task<> LoadThumb(std::string url);
    void ClearImage();

    Ref<AssetUIItemInfo> itemData_;
    Clicked callBack_;
    bool isLock_ = false;
    bool destroyed_ = false;
    Ref<AssetHandle> imageResource_;
};

/// A tab of the shop: a first-level menu by its name. It calls back when it is switched on, once
/// for each time; being switched off is only remembered.
class PersonalZoneGiftMenuTextItem final : public UIItemViewRef<PersonalZoneGiftMenuTextItemRef> {
public:
    using Selected = std::function<void(const Ref<MenuTreeNode>&, PersonalZoneGiftMenuTextItem&)>;

    void SetData(Ref<MenuTreeNode> menu, Selected callback, std::string spaceId);

    const Ref<MenuTreeNode>& Item() const { return item_; }
    bool isOn() const { return viewRef->Toggle->IsOn(); }
    void isOn(bool on) const { viewRef->Toggle->SetIsOn(on); }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnToggle(bool on);

    Ref<MenuTreeNode> item_;
    Selected selectedCallBack_;
    bool preIsOn_ = false;
    std::string spaceId_;
};

}  // namespace diorama
