#pragma once

#include <string>

#include "base/task.h"
#include "engine/packages/forward.h"
#include "engine/tween/tween.h"
#include "services/cards/space_cards.h"
#include "services/menus/space_menu.h"
#include "widgets/bindings/decoration_bindings.h"
#include "widgets/panels/item_view.h"

namespace diorama {

/// What a card shows in its corner marks.
enum class ItemState { None, Free, Vip, Sku, IsOwn };

/// A card of the decoration panel's grid. It shows what it is given and reports a click through
/// its callback; the list recycles it, and a parked cell drops its card, so it ignores clicks.
/// Each cell keeps at most one pending thumbnail and one pending tag icon.
class SpaceLoopItem final : public UIItemViewRef<SpaceLoopItemRef> {
public:
    using ClickCallBack = Action<const Ref<AssetUIItemInfo>&, int>;

    Ref<AssetUIItemInfo> itemData;
    int Index = 0;
    bool Destoryed = false;
    std::string AssetId;

    /// Fills the cell; without a card on an empty cell it shows nothing.
    void SetData(const Ref<AssetUIItemInfo>& card, ClickCallBack clickCallBack, bool isSelected,
                 bool isLoading, bool isShowName, bool isBigItem);
    void SetSelected(bool isSelected);
    /// Tints the colour face with an 8-bit colour.
    void SetColor(engine::Color32 color);
    void OnBtnClick();

    /// Whether a thumbnail load is pending.
    bool HasPendingThumbnail() const { return ImgIcon_imageResource_ != nullptr; }

    /// The address of the thumbnail a card shows: its image domain in front unless the card
    /// brings a whole address.
    static std::string ThumbnailUrl(const AssetUIItemInfo& card);
    static ItemState StateOf(const AssetUIItemInfo& card);
    /// Whether a thumbnail path names a packaged light icon that may be loaded.
    static bool IsPackagedIconName(std::string_view name);

private:
    void Wake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetState();
    void SetColorFace(ItemCategory category);
    void SetPrice();
    void SetTags();
    void SetLoading(bool isLoading);
    void LoadThumbnail();
    Task<> ShowThumbnail(Ref<engine::AssetHandle> handle, bool big);
    Task<> ShowTagIcon(Ref<engine::AssetHandle> handle, Ref<engine::SpriteImage> target);
    void ReleaseThumbnail();
    void ReleaseTagIcon();
    Ref<engine::SpriteImage> Icon() const {
        return isBigItem_ ? viewRef->ImgBigIcon : viewRef->ImgSmallIcon;
    }

    std::string imgUrl_;
    ClickCallBack callBack_;
    Ref<engine::AssetHandle> imageResource_;
    Ref<engine::AssetHandle> ImgIcon_imageResource_;
    Ref<engine::Tween> loadingFade_;
    bool isBigItem_ = false;
};

/// A tab of the first or second menu level: the menu's two pictures, for on and off.
class ToggleTextItem : public UIItemViewRef<ToggleTextItemRef> {
public:
    using SelectedCallBack = Action<const Ref<SpaceMenu>&, int>;

    Ref<SpaceMenu> item;
    bool Destoryed = false;

    /// [menu, callback, index].
    virtual void SetData(const Args& data);
    bool isOn() const { return viewRef->Toggle->IsOn(); }
    void SetIsOn(bool on) { viewRef->Toggle->SetIsOn(on); }

protected:
    void Wake() override;
    void OnDestroy() override;
    /// Takes [menu, callback, index] and names the cell; false without a menu.
    bool Store(const Args& data);
    void OnValueChanged(bool on);
    void LoadIcons(bool nativeSize);
    Task<> ShowIcon(Ref<engine::AssetHandle> handle, Ref<engine::SpriteImage> target,
                    bool nativeSize);

    SelectedCallBack selectedCallBack;
    bool preIsOn = false;
    std::string imgUrlOn_;
    std::string imgUrlOff_;
    int index_ = 0;
    Ref<engine::AssetHandle> ImgIcon_imageResource;
    Ref<engine::AssetHandle> ImgIcon_imageResource2;
};

/// The first level's tab, which may also be placed by its data.
class MidToggleTextItem final : public ToggleTextItem {
public:
    /// [menu, callback, index] and an optional UIRectTransform.
    void SetData(const Args& data) override;

private:
    void Wake() override;

    Ref<engine::RectTransform> rectTransform_;
};

/// A tab of the third menu level: the menu's name.
class PSChildTextItem final : public UIItemViewRef<PSChildTextItemRef> {
public:
    using SelectedCallBack = Action<const Ref<SpaceMenu>&>;

    Ref<SpaceMenu> item;

    /// [menu, callback].
    void SetData(const Args& data);
    bool isOn() const { return viewRef->Toggle->IsOn(); }
    void SetIsOn(bool on) { viewRef->Toggle->SetIsOn(on); }

private:
    void Wake() override;
    void OnDestroy() override;
    void OnValueChanged(bool on);

    SelectedCallBack selectedCallBack_;
    bool preIsOn_ = false;
};

}  // namespace diorama
